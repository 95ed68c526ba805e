// One attempt's record saved as a trainer saves it, for tests that run it as other users:
//   labs_record_writer FOLDER STUDENT   prints the record's path, or why not (status 1)
#include "records/RecordFile.h"
#include "records/ResultsPlace.h"

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: labs_record_writer FOLDER STUDENT\n", stderr);
        return 2;
    }
    if (std::string problem; !records::FolderWritable(argv[1], problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    const auto destination = records::NewRecordDestination(
        argv[1], "commandlab", argv[2], std::time(nullptr), records::UniqueTag());
    const std::string line = "{\"student\":\"" + std::string(argv[2]) + "\"}";
    if (std::string problem; !records::SaveRecordLine(destination, line, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    std::printf("%s\n", destination.path.c_str());
    return 0;
}
