#pragma once

/* A record's fields are written once, as a list macro of
   FIELD(type, name, starting value) rows:

     #define VK_DOROGA_FIELDS(FIELD) \
       FIELD(int, Element_D1, 1)     \
       FIELD(float, Element_D1Y, 0.0f)
     struct DorogaState {
       VK_DOROGA_FIELDS(VK_FIELD_MEMBER)
     };
     VK_FIELD_VISITOR(DorogaState, VK_DOROGA_FIELDS);

   The list declares the members with their starting values, and
   visitFields(record, visit) calls visit("name", record.name) for each row in
   order, the name being the member's own. Types in a row must not contain a
   comma (use an alias).

   A member declared outside the list would be missing from everything built
   on visitFields, so VK_FIELD_VISITOR counts the record's data members against
   the rows and does not compile when they differ. */

#include "core/member_count.h"

#define VK_FIELD_MEMBER(type, name, start) type name = start;
#define VK_FIELD_VISIT(type, name, start) visit(#name, record.name);
#define VK_FIELD_COUNT(type, name, start) +1

#define VK_FIELD_VISITOR(Record, FIELDS)                                              \
  template <class Visitor>                                                            \
  void visitFields(Record& record, Visitor&& visit) {                                 \
    FIELDS(VK_FIELD_VISIT)                                                            \
  }                                                                                   \
  static_assert(::vk::aggregateMemberCount<Record>() == 0 FIELDS(VK_FIELD_COUNT),     \
                #Record " has a data member outside its field list")
