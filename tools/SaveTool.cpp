// oatvale-save dump FILE | oatvale-save pack JSON OUT
#include <iostream>

#include "tools/SaveFileTool.h"

int main(int argc, char** argv) { return oatvale::SaveFileTool::Run(argc, argv, std::cout, std::cerr); }
