/*
 * Finds the link under the pointer on a click and opens the configured address, logging it first.
 * awake has to run before a click, because it fills PrivacyPolicyUrl.
 */
#include "home/ui/get_text_link.hpp"

#include <stdexcept>

#include "engine/config.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"

void GetTextLink::awake() { PrivacyPolicyUrl = eng::config().getString(kPrivacyPolicySetting); }

void GetTextLink::onPointerClick(const eng::PointerEvent&) {
  auto link = text->linkAt(eng::input().pointerPosition());
  if (!link) return;
  // An id other than kLinkId counts as a setup error and throws, so no unrelated link can open the
  // policy page.
  if (link->id != kLinkId) throw std::runtime_error("GetTextLink: no page for the link id \"" + link->id + "\"");
  eng::log().info("URL clicked: linkInfo[" + std::to_string(link->index) + "].id=" + link->id +
                  "   ==>   url=" + PrivacyPolicyUrl);
  if (!eng::application().openUrl(PrivacyPolicyUrl)) {
    eng::log().error("GetTextLink: " + std::string(kPrivacyPolicySetting) +
                     " is not a well-formed https address; the page is not opened");
  }
}
