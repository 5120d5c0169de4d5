#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/persistence/cloud/cloud_blob.h"

namespace game {

// What reading the cloud copy does to the device's values: the larger chapter and the larger play
// count win (a larger cloud count is taken plus one, for this start); a cloud chapter below the
// device's leaves the rest unread. Every damaged field is logged and asks for an upload of the
// device's values over it; a merge that read the fields ends with one more upload of the result.
struct CloudMerge {
    CloudProgress local;
    bool epTaken = false;
    bool languageTaken = false;
    bool playCountTaken = false;
    int uploads = 0;
    std::vector<std::string> log;
};

CloudMerge mergeCloudCopy(const CloudProgress& local, const std::vector<uint8_t>& blob,
                          const std::function<std::string(int language)>& languageName);

// Two versions of the cloud copy disagree (another machine wrote since we read). Prefer the version
// that parses, then the larger chapter, then the larger play count; a version with no data loses to
// one with data; when neither parses, or both are equal, the original stays.
enum class CloudVersion { Original, Unmerged };
CloudVersion resolveConflict(const std::vector<uint8_t>& originalData, const std::vector<uint8_t>& unmergedData,
                             std::string& logLine);

}  // namespace game
