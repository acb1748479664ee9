// oatvale-save dump FILE | oatvale-save pack JSON OUT
#include <iostream>

#include "engine/io/FileStore.h"
#include "platform/PosixFileStore.h"
#include "tools/SaveFileTool.h"

int main(int argc, char** argv) {
    engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
    return oatvale::SaveFileTool::Run(argc, argv, std::cout, std::cerr);
}
