#include "app/saves_tool.h"

// saves-tool list | show N, with --data-dir DIR
int main(int argc, char** argv) {
    return runSavesTool(argc - 1, argv + 1);
}
