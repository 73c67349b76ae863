#include "core/field_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vk::game {
namespace {

template <class T>
T valueOf(SharedState& s, const std::string& name) {
  for (const FieldRef& f : fieldTable(s))
    if (f.name == name) return *std::get<T*>(f.value);
  ADD_FAILURE() << "no field " << name;
  return T{};
}

FieldValue currentValue(SharedState& s, const std::string& name) {
  for (const FieldRef& f : fieldTable(s))
    if (f.name == name) return std::visit([](auto* p) { return FieldValue(*p); }, f.value);
  ADD_FAILURE() << "no field " << name;
  return {};
}

const void* memberOf(const FieldRef& f) {
  return std::visit([](auto* p) -> const void* { return p; }, f.value);
}

TEST(SharedFields, EveryFieldStartsAtItsInitialValue) {
  SharedState s{};
  EXPECT_EQ(valueOf<std::string>(s, "BasicModule.Lanquage"), "");
  EXPECT_EQ(valueOf<int>(s, "BasicModule.faza_Game"), 1);
  EXPECT_FLOAT_EQ(valueOf<float>(s, "BasicModule.chuvUpr"), 80);
  EXPECT_EQ(valueOf<int>(s, "BasicModule.isprCar"), 20);
  EXPECT_EQ(valueOf<int>(s, "BasicModule.tipCar"), 0);
  EXPECT_FALSE(valueOf<bool>(s, "BasicModule.saveDan"));
  struct Lane {
    const char* member;
    float base;
  };
  for (const Lane& l : {Lane{"1_1", 260}, Lane{"1_3", 260}, Lane{"2_3", 230}, Lane{"3_2", 200}, Lane{"4_1", 170}}) {
    const std::string m = l.member;
    EXPECT_FLOAT_EQ(valueOf<float>(s, "BasicModule.speedCar_" + m), l.base) << m;
    EXPECT_FLOAT_EQ(valueOf<float>(s, "BasicModule.bazSpCar_" + m), l.base) << m;
    EXPECT_FLOAT_EQ(valueOf<float>(s, "BasicModule.yCar_" + m), 0) << m;
    EXPECT_EQ(valueOf<int>(s, "BasicModule.tipCar_" + m), 0) << m;
    EXPECT_FALSE(valueOf<bool>(s, "BasicModule.brakeCar_" + m)) << m;
  }
  EXPECT_EQ(valueOf<int>(s, "Doroga.Element_D1"), 1);
  EXPECT_EQ(valueOf<int>(s, "Doroga.Element_D2"), 1);
  EXPECT_FLOAT_EQ(valueOf<float>(s, "Doroga.Element_D2Y"), 800);
  EXPECT_FLOAT_EQ(valueOf<float>(s, "Pesok.Pesok_Y"), -530);
  EXPECT_FLOAT_EQ(valueOf<float>(s, "BokObjects.Derevo4_Y"), 520);
  EXPECT_FLOAT_EQ(valueOf<float>(s, "BokObjects.Car_B1X"), -300);
  EXPECT_FALSE(valueOf<bool>(s, "Smok1.sost_Object_New"));
  EXPECT_FALSE(valueOf<bool>(s, "Chel3.inicChel"));
  EXPECT_FALSE(valueOf<bool>(s, "BuferCJ.FullBannerZagr"));
}

TEST(SharedFields, NamesAreUniqueAndCoverEveryTrafficCar) {
  SharedState s{};
  std::set<std::string> names;
  int traffic = 0;
  for (const FieldRef& f : fieldTable(s)) {
    EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
    if (f.name.rfind("BasicModule.", 0) == 0 && f.name.size() > 4 && f.name[f.name.size() - 2] == '_') ++traffic;
  }
  EXPECT_EQ(traffic, 96);
}

TEST(SharedFields, SetAcceptsValuesOfTheFieldsTypeOnly) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
  };
  const Case cases[] = {
      {"BasicModule.isprCar", "0", true},          {"BasicModule.isprCar", "1.5", false},
      {"BasicModule.isprCar", "abc", false},       {"BasicModule.speedCar", "-12.5", true},
      {"BasicModule.speedCar", "1e3", true},       {"BasicModule.speedCar", "nan", false},
      {"BasicModule.opros_Stop", "true", true},    {"BasicModule.opros_Stop", "1", false},
      {"BasicModule.Lanquage", "Russian", true},   {"BasicModule.nothing", "1", false},
      {"Chel5.ChelY", "-600", true},               {"Vzriv.frame_Vzriv", "99999999999", false},
  };
  for (const Case& c : cases) {
    SharedState s{};
    std::string error;
    EXPECT_EQ(setField(s, c.name, c.value, error), c.ok) << c.name << " " << c.value << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  SharedState s{};
  std::string error;
  ASSERT_TRUE(setField(s, "BasicModule.speedCar_4_2", "321", error));
  EXPECT_FLOAT_EQ(s.BasicModule.cars[trafficIndex(4, 2)].speedCar, 321);
  ASSERT_TRUE(setField(s, "BasicModule.isprCar", "7", error));
  ASSERT_FALSE(setField(s, "BasicModule.isprCar", "7x", error));
  EXPECT_EQ(s.BasicModule.isprCar, 7);  // a rejected value leaves the field alone
}

TEST(SharedFields, EachNameReachesItsOwnMember) {
  SharedState s{};
  const std::vector<FieldRef> table = fieldTable(s);
  std::map<std::string, const void*> byName;
  std::set<const void*> members;
  const auto* first = reinterpret_cast<const unsigned char*>(&s);
  for (const FieldRef& f : table) {
    byName[f.name] = memberOf(f);
    EXPECT_TRUE(members.insert(memberOf(f)).second) << f.name << " shares its member with another name";
    const auto* at = static_cast<const unsigned char*>(memberOf(f));
    EXPECT_TRUE(at >= first && at < first + sizeof s) << f.name << " points outside the state";
  }

  struct Case {
    std::string name;
    const void* member;
  };
  // Owner fields that share a stem with a traffic car field stay apart from it.
  std::vector<Case> cases = {
      {"BasicModule.speedCar", &s.BasicModule.speedCar},
      {"BasicModule.tipCar", &s.BasicModule.tipCar},
      {"Perehod.sost_Object_New", &s.Perehod.sost_Object_New},
      {"Pesok.sost_Object_New", &s.Pesok.sost_Object_New},
  };
  for (int g = 1; g <= kLaneGroups; ++g)
    for (int n = 1; n <= kCarsPerGroup; ++n) {
      TrafficCar& car = s.BasicModule.cars[static_cast<size_t>(trafficIndex(g, n))];
      const std::string sfx = "_" + std::to_string(g) + "_" + std::to_string(n);
      cases.push_back({"BasicModule.speedCar" + sfx, &car.speedCar});
      cases.push_back({"BasicModule.xCar" + sfx, &car.xCar});
      cases.push_back({"BasicModule.brakeCar" + sfx, &car.brakeCar});
    }
  for (int i = 1; i <= kPedestrians; ++i) {
    const std::string n = std::to_string(i);
    cases.push_back({"Chel" + n + ".ChelY", &s.Chel[static_cast<size_t>(i - 1)].ChelY});
    cases.push_back({"Chel" + n + ".sbitChel", &s.Chel[static_cast<size_t>(i - 1)].sbitChel});
    cases.push_back({"ChelT" + n + ".sost_Object_New", &s.ChelT[static_cast<size_t>(i - 1)].sost_Object_New});
  }
  for (const Case& c : cases) {
    ASSERT_EQ(byName.count(c.name), 1u) << c.name;
    EXPECT_EQ(byName[c.name], c.member) << c.name;
  }
}

TEST(SharedFields, AnAssignmentIsPreparedInTheFieldsTypeAndAppliedToThatField) {
  struct Case {
    const char* name;
    const char* text;
    FieldValue value;
  };
  const Case cases[] = {
      {"BasicModule.isprCar", "+7", 7},
      {"Vzriv.frame_Vzriv", "2147483647", INT_MAX},
      {"Vzriv.frame_Vzriv", "-2147483648", INT_MIN},
      {"BasicModule.speedCar", "-12.5", -12.5f},
      {"Chel4.ChelY", "1e3", 1000.0f},
      {"BasicModule.speedCar_2_3", "3.4e38", 3.4e38f},
      {"BasicModule.tipCar_4_3", "3", 3},
      {"BuferCJ.FullBannerZagr", "true", true},
      {"BasicModule.Internet", "false", false},
      {"BasicModule.Lanquage", "Some Language", std::string("Some Language")},
      {"BasicModule.Lanquage", "12", std::string("12")},
  };
  for (const Case& c : cases) {
    FieldAssignment a;
    std::string error;
    ASSERT_TRUE(prepareAssignment(c.name, c.text, a, error)) << c.name << " " << c.text << ": " << error;
    EXPECT_EQ(a.value, c.value) << c.name << " " << c.text;
    SharedState s{};
    EXPECT_EQ(fieldTable(s)[a.field].name, c.name);
    applyAssignment(s, a);
    EXPECT_EQ(currentValue(s, c.name), c.value) << c.name << " " << c.text;
  }
}

TEST(SharedFields, AnAssignmentThatCannotApplyIsRefusedWithTheReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"BasicModule.nothing", "1", "no shared field"},
      {"basicmodule.isprCar", "1", "no shared field"},
      {"BasicModule.cars", "1", "no shared field"},
      {"BasicModule.speedCar_5_1", "1", "no shared field"},
      {"BasicModule.speedCar_1", "1", "no shared field"},
      {"Chel0.ChelY", "1", "no shared field"},
      {"Chel6.ChelY", "1", "no shared field"},
      {"BasicModule.isprCar", "1.5", "whole number"},
      {"BasicModule.isprCar", "1e2", "whole number"},
      {"BasicModule.isprCar", "2147483648", "whole number"},
      {"BasicModule.isprCar", "-2147483649", "whole number"},
      {"BasicModule.isprCar", "+", "whole number"},
      {"BasicModule.isprCar", "true", "whole number"},
      {"BasicModule.speedCar", "nan", "a number"},
      {"BasicModule.speedCar", "inf", "a number"},
      {"BasicModule.speedCar", "-infinity", "a number"},
      {"BasicModule.speedCar", "1e39", "a number"},
      {"BasicModule.speedCar", "1e400", "a number"},
      {"BasicModule.speedCar", "12abc", "a number"},
      {"BasicModule.speedCar", "", "a number"},
      {"BasicModule.opros_Stop", "1", "true or false"},
      {"BasicModule.opros_Stop", "TRUE", "true or false"},
  };
  for (const Case& c : cases) {
    FieldAssignment a;
    std::string error;
    EXPECT_FALSE(prepareAssignment(c.name, c.text, a, error)) << c.name << " " << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << " " << c.text << ": " << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vk::game
