#pragma once
#include <string>

namespace hm::ui {

// The desktop's clipboard while SDL's video runs; otherwise one of this process's own, so copy and
// paste still meet in headless runs and tests.
std::string clipboardText();
void setClipboardText(const std::string& text);

}  // namespace hm::ui
