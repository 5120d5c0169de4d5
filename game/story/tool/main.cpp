#include "app/story_tool.h"

// story-tool run SCRIPT [options] | story-tool lint FILE...
int main(int argc, char** argv) {
    return runStoryTool(argc - 1, argv + 1);
}
