// A game file that keeps to the platform layer. It must build with the game
// library's flags, or the probes that are stopped by the seam prove nothing.
#include <string>

#include "core/basic_module.h"
#include "core/build_settings.h"
#include "platform/context.h"

namespace vk::game {

class SeamProbe : public BasicModule {
 public:
  using BasicModule::BasicModule;
  void perFrame(Context& ctx) override {
    BasicModule::perFrame(ctx);
    host_ = build::kPolicyHost;
  }

 private:
  std::string host_;
};

}  // namespace vk::game
