#include "platform/context.h"

#include "platform/device.h"
#include "platform/events.h"

namespace vk {

std::string Context::deviceLanguage() { return device_.languageName(); }

bool Context::networkReachable() { return device_.networkReachable(); }

void Context::openAddress(const std::string& address) {
  Event e;
  e.kind = Event::Kind::OpenAddress;
  e.detail = address;
  events_.add(std::move(e));
  device_.openAddress(address);
}

void Context::quit() {
  if (!quitRequested_) {
    Event e;
    e.kind = Event::Kind::Quit;
    events_.add(std::move(e));
  }
  quitRequested_ = true;
}

}  // namespace vk
