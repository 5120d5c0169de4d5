/*
 * Decides what a cloud copy means for this device and which of two disagreeing copies survives.
 * mergeCloudCopy starts from the local values and overwrites them field by field, recording log
 * lines and wanted uploads; it stores and sends nothing itself. resolveConflict reduces both
 * copies to a few facts and compares those. Both rely on the blob parsers to turn damage into an
 * absent value.
 */
#include "game/persistence/cloud/cloud_merge.h"

#include <algorithm>
#include <optional>

#include "game/persistence/saving/value_text.h"

namespace game {

CloudMerge mergeCloudCopy(const CloudProgress& local, const std::vector<uint8_t>& blob,
                          const std::function<std::string(int language)>& languageName) {
    CloudMerge merge;
    merge.local = local;
    if (blob.empty()) {
        merge.log.push_back("雲端沒有資料，進行更新");
        // With no data to compare, the device's values stand and are sent up.
        merge.uploads = 1;
        return merge;
    }
    std::vector<std::string> fields = splitCloudFields(decodeCloudBlob(blob));

    if (auto ep = parseCloudEp(fields[0])) {
        if (*ep > local.ep) {
            merge.local.ep = *ep;
            merge.epTaken = true;
            merge.log.push_back("雲端較大，設定EP到本地:" + floatText(*ep));
        } else if (*ep < local.ep) {
            merge.log.push_back("本地EP較大，自動上傳本地EP進度到雲端:" + floatText(local.ep));
            merge.uploads = 1;
            // The cloud's language and play count are ignored here, as a copy with less progress
            // is replaced whole: local chapter 5 against cloud 3 keeps all three local values.
            return merge;
        } else {
            merge.log.push_back("EP 雲端與本地一致 不進行動作");
        }
    } else {
        merge.log.push_back("EP 非數字異常 dataLine[0]:" + fields[0]);
        // A damaged chapter does not end the merge; the other fields are still judged on their
        // own.
        ++merge.uploads;
    }

    if (fields.size() > 1) {
        if (auto language = parseCloudLanguage(fields[1])) {
            merge.local.language = *language;
            // Compared after parsing, so a cloud 6 read as 41 does not count as a change on a
            // device already at 41.
            merge.languageTaken = *language != local.language;
            merge.log.push_back("更新語言:(" + std::to_string(*language) + ")" + languageName(*language));
        } else {
            merge.log.push_back("langIndex 非整數數字異常 dataLine[1]:" + fields[1]);
            ++merge.uploads;
        }
    }

    if (fields.size() > 2) {
        if (auto count = parseCloudPlayCount(fields[2])) {
            if (local.playCount < *count) {
                // A local 4 against a cloud 7 becomes 8. The cap keeps a cloud 10000 from turning
                // into 10001.
                merge.local.playCount = std::min(*count + 1, kMaxCloudPlayCount);
                merge.playCountTaken = true;
                merge.log.push_back("雲端較大，設定playCount+1到本地:" + std::to_string(*count));
            } else if (*count < local.playCount) {
                merge.log.push_back("本地較大，不設定playCount，並且更新");
                ++merge.uploads;
                // The upload asked for just above already carries the merged chapter and language,
                // so the closing one is not added.
                return merge;
            } else {
                merge.log.push_back("playCount 本地與雲端一樣大小 不進行動作");
            }
        } else {
            merge.log.push_back("playCount 非整數數字異常 dataLine[2]:" + fields[2]);
            ++merge.uploads;
        }
    }

    merge.log.push_back("升級");
    ++merge.uploads;
    return merge;
}

namespace {

struct VersionFacts {
    bool hasData = false;
    std::optional<float> ep;
    // Stands for a count that is missing or unreadable. Parsed counts are at least 0, so it loses
    // to any real one.
    int playCount = -1;
};

VersionFacts factsOf(const std::vector<uint8_t>& data) {
    VersionFacts facts;
    facts.hasData = !data.empty();
    if (!facts.hasData) return facts;
    std::vector<std::string> fields = splitCloudFields(decodeCloudBlob(data));
    facts.ep = parseCloudEp(fields[0]);
    if (fields.size() > 2) facts.playCount = parseCloudPlayCount(fields[2]).value_or(-1);
    return facts;
}

}  // namespace

CloudVersion resolveConflict(const std::vector<uint8_t>& originalData, const std::vector<uint8_t>& unmergedData,
                             std::string& logLine) {
    VersionFacts original = factsOf(originalData);
    VersionFacts unmerged = factsOf(unmergedData);
    if (!original.hasData) {
        logLine = "original 沒有資料, set unmerged";
        return CloudVersion::Unmerged;
    }
    if (!unmerged.hasData) {
        logLine = "unmerged 沒有資料, set original";
        return CloudVersion::Original;
    }
    bool ok1 = original.ep.has_value();
    bool ok2 = unmerged.ep.has_value();
    if (ok1 && ok2) {
        // The count matters only when the chapters are equal: 5 with count 3 against 5 with count
        // 4 picks the unmerged version, and equal counts keep the original.
        bool keep = *original.ep > *unmerged.ep ||
                    (*original.ep == *unmerged.ep && original.playCount >= unmerged.playCount);
        logLine = std::string("ok1 && ok2 && origin >= unmerge :: ") + (keep ? "true, set original" : "false, set unmerged");
        return keep ? CloudVersion::Original : CloudVersion::Unmerged;
    }
    if (ok2) {
        logLine = "original 無法解析, set unmerged";
        return CloudVersion::Unmerged;
    }
    // Reached when the unmerged chapter is unreadable, so the original stays whether or not its
    // own can be read.
    logLine = ok1 ? "unmerged 無法解析, set original" : "兩者皆無法解析, set original";
    return CloudVersion::Original;
}

}  // namespace game
