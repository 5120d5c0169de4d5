/*
 * Updates the stored play statistics when the object awakes and again at quit, with the f store as
 * the link between sessions. The quit time saved under "NextPlayedTime" is what the next start
 * measures its gap from.
 */
#include "game/persistence/saving/SaveBox1.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/persistence/saving/MainSave.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/play_time_text.h"

namespace game {

HM_REGISTER(SaveBox1, "SaveBox1")

void SaveBox1::reflect(hm::TypeBuilder<SaveBox1>& t) {
    t.field("PlayedOne", &SaveBox1::PlayedOne)
        .field("OpenGameCount", &SaveBox1::OpenGameCount)
        .field("PlayeingTime", &SaveBox1::PlayeingTime)
        .field("MaxPlayDateDelta", &SaveBox1::MaxPlayDateDelta)
        .field("NextPlayed", &SaveBox1::NextPlayed);
}

void SaveBox1::awake() {
    // Load changes the stored keys, so Watch must follow it to copy the new values.
    Load();
    Watch();
}

void SaveBox1::Load() {
    auto& record = MainSave::mainSaveData();
    // Raised in memory only; the Save at quit stores it.
    record.test1 += 1;
    hm::log::info(std::to_string(record.test1));

    auto now = std::chrono::system_clock::now();
    // On a first run the date is set to now, so the gap below starts near zero.
    if (f::LoadInt("PlayedOne") == 0) {
        f::SaveInt("OpenGameCount", 0);
        f::SaveString("NextPlayedTime", localDateText(now));
    }
    f::SaveBool("PlayedOne", true);
    f::SaveInt("OpenGameCount", f::LoadInt("OpenGameCount") + 1);

    // Text another build or a hand edit left behind is replaced rather than trusted.
    auto last = parseLocalDate(f::LoadString("NextPlayedTime"));
    if (!last) {
        hm::log::warning("<color=red>NextPlayedTime 無法讀取，改為現在</color>");
        last = now;
        f::SaveString("NextPlayedTime", localDateText(now));
    }
    auto gap = std::chrono::duration_cast<Ticks>(now - *last);

    std::string storedMax = f::LoadString("MaxDeltaPlayTime");
    Ticks result{0};
    // With no stored maximum, zero is written and this gap is not counted. Later the larger wins:
    // 2 hours stored and a gap of 5 gives 5. Unreadable text counts as zero, which also keeps a
    // negative gap, from a clock set back, out of the result.
    if (!storedMax.empty()) {
        auto max = parseDuration(storedMax);
        if (!max) hm::log::warning("<color=red>MaxDeltaPlayTime 無法讀取，重新計算</color>");
        result = std::max(max.value_or(Ticks{0}), gap);
    }
    f::SaveString("MaxDeltaPlayTime", durationText(result));
}

void SaveBox1::Watch() {
    PlayedOne = f::LoadBool("PlayedOne");
    OpenGameCount = f::LoadInt("OpenGameCount");
    PlayeingTime = f::LoadFloat("PlayingTime");
    MaxPlayDateDelta = f::LoadString("MaxDeltaPlayTime");
    NextPlayed = f::LoadString("NextPlayedTime");
}

void SaveBox1::onApplicationQuit() {
    // Adds this run to the total: 100 stored and 60 now gives 160.
    f::SaveFloat("PlayingTime",
                 f::LoadFloat("PlayingTime") + static_cast<float>(world().time().unscaledTime()));
    f::SaveString("NextPlayedTime", localDateText(std::chrono::system_clock::now()));
    MainSave::Save();
    // Flushes last, so the values written above are included.
    f::HandSave();
}

}  // namespace game
