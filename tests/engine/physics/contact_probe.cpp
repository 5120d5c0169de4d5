/*
 * Holds the contact lines in one list, created on first use, and counts those equal to a given
 * line.
 */
#include "tests/engine/physics/contact_probe.h"

#include <algorithm>

namespace hm::test {

HM_REGISTER(ContactProbe, "ContactProbe")

std::vector<std::string>& ContactProbe::log() {
    static std::vector<std::string> lines;
    return lines;
}

int ContactProbe::count(const std::string& line) {
    return int(std::count(log().begin(), log().end(), line));
}

}  // namespace hm::test
