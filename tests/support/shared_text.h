#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/settings_storage.h"

namespace vk::test {

// One text for two stores, as one origin's localStorage is for two tabs.
struct SharedText : SettingsStorage {
  explicit SharedText(std::shared_ptr<std::string> text) : text_(std::move(text)) {}
  Outcome read(std::string& out, std::string&) override {
    out = *text_;
    return Outcome::Done;
  }
  Outcome replace(const std::string& saved, std::string&) override {
    *text_ = saved;
    return Outcome::Done;
  }
  std::string where() const override { return "shared"; }

 private:
  std::shared_ptr<std::string> text_;
};

}  // namespace vk::test
