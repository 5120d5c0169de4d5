#include "app/cloud_tool.h"

// cloud-tool status | sync | clear | signin SERVER USER | signout, with --data-dir DIR
int main(int argc, char** argv) {
    return runCloudTool(argc - 1, argv + 1);
}
