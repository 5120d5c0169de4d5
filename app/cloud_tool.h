#pragma once

// `cloud status|sync|clear|signin SERVER USER|signout` [--data-dir DIR]: the cloud copy of the progress
// from the command line, answering in JSON. signin reads the password from the first line of standard
// input. Answers the process exit status.
int runCloudTool(int argc, char** argv);
