#pragma once

// `saves list` and `saves show N` [--data-dir DIR]; argv[0] is "list" or "show". Reads the same store
// the game uses. Answers the process exit status.
int runSavesTool(int argc, char** argv);
