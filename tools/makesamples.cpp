// Writes the sample workbooks of the import dialogs into the program's dyexcel folder.
#include <QString>
#include <cstdio>

#include "basicdata/sampleworkbooks.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesamples FOLDER\n");
        return 2;
    }
    return WriteSampleWorkbooks(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
