#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A decoded screenshot, RGBA rows from the top.
struct SlotImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// What a save did. A failed save changed nothing on disk: the slot keeps its previous contents.
struct SaveResult {
    bool ok = false;
    std::string why;     // for the log; empty when it worked
    std::string notice;  // for the player; empty when it worked
    explicit operator bool() const { return ok; }
};

// Writes and reads one numbered save slot: the scene, both global data tables whole, the chapter shown
// on the slot and its screenshot. See docs/saves.md for the stored keys and the atomicity rules.
class SaveSystem {
  public:
    int32_t SaveBlockIndex = 0;

    SaveSystem() = default;
    explicit SaveSystem(int32_t slot) : SaveBlockIndex(slot) {}

    std::string WithIndexName(std::string_view Name) const;
    bool IsExit() const;

    // One store transaction: the tables, the counts, the scene, the checksum and "exist"; then the
    // journal is copied into the main file. Fails (logged, and shown through hooks().saveFailed) when the
    // flush failed, the file then still holding the previous slot whole, or when no scene is active.
    SaveResult Save();
    // False when the size could not be written (the picture may still have been taken).
    bool SaveScreen();
    bool setChapter(int32_t c);
    int32_t LoadChapter() const;
    // Empties the slot: every key it holds and its screenshot, in one flush, so the slot reads as never
    // used. False when the store could not write it (the keys stay as they were on disk).
    bool Clear();
    // None when the file is missing or does not decode.
    std::optional<SlotImage> LoadScreenImage() const;
    std::filesystem::path screenFile() const;

    // Replaces the global tables with the slot's only when the whole slot reads back valid and matches
    // its checksum; otherwise nothing changes, the reason is logged (and a damaged slot is shown to the
    // player) and the answer is false. The slot stays in the store as it was.
    bool justLoad();
    // justLoad, then a change to the saved scene; false (and no scene change) when the slot did not load
    // or the saved scene's file does not (shown to the player).
    bool LoadAndRun();

    // What the engine and the later levels provide. Each is wired once at start-up; an empty one falls
    // back as noted.
    struct Hooks {
        // Captures the screen into a PNG at the path once the frame is drawn, then reports success.
        // Empty: no screenshot, with a log line.
        std::function<void(const std::filesystem::path& png, std::function<void(bool ok)> done)>
            captureScreen;
        // The screen size in pixels. Empty: 0 x 0.
        std::function<std::pair<int, int>()> screenSize;
        // Whether a scene name may be loaded. Empty: the current scene manager's build list (any name
        // when there is none).
        std::function<bool(std::string_view)> sceneKnown;
        // Changes to the named scene. Empty: the current scene manager loads it.
        std::function<void(const std::string&)> goToScene;
        // Runs after a slot's tables are in place: the level code marks the next level as loaded and
        // empties the players' carried items.
        std::function<void()> afterLoad;
        // Shows a failed save to the player (the level's "saving" indicator can show result.notice).
        // Empty: the notice goes on screen as a ScreenNotice line.
        std::function<void(const SaveResult&)> saveFailed;
    };
    static Hooks& hooks();

  private:
    // The saved scene's name once the tables are in place.
    std::optional<std::string> loadTables();
};

}  // namespace game
