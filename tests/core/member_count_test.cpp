// The guard in VK_FIELD_VISITOR rests on aggregateMemberCount; these are
// checked when this file compiles.

#include "core/member_count.h"

#include <array>
#include <string>

#include "core/field_list.h"

namespace vk {
namespace {

struct Empty {};
// d fits in the padding after c, where a size check would miss it.
struct Scalars {
  float a = 0.0f;
  bool c = false;
  bool d = false;
};
struct WithText {
  std::string s;
  int i = 0;
};
// Arrays count once each, not once per element.
struct WithArrays {
  std::array<Scalars, 3> many{};
  std::array<int, 4> ints{};
  float last = 0.0f;
};
struct Nested {
  Scalars inner;
  WithText text;
};

static_assert(aggregateMemberCount<Empty>() == 0);
static_assert(aggregateMemberCount<Scalars>() == 3);
static_assert(aggregateMemberCount<WithText>() == 2);
static_assert(aggregateMemberCount<WithArrays>() == 3);
static_assert(aggregateMemberCount<Nested>() == 2);

#define TWO_FIELDS(FIELD) FIELD(float, a, 0.0f) FIELD(bool, b, false)
struct Listed {
  TWO_FIELDS(VK_FIELD_MEMBER)
};
struct ListedPlusOne {
  TWO_FIELDS(VK_FIELD_MEMBER)
  bool forgotten = false;
};
static_assert(aggregateMemberCount<Listed>() == 0 TWO_FIELDS(VK_FIELD_COUNT));
static_assert(aggregateMemberCount<ListedPlusOne>() != 0 TWO_FIELDS(VK_FIELD_COUNT));

}  // namespace
}  // namespace vk
