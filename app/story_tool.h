#pragma once

// `story run SCRIPT [options]` and `story lint FILE...`; argv[0] is "run" or "lint". Answers the
// process exit status.
int runStoryTool(int argc, char** argv);
