#include "app/standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

void reopenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The streams are visited in order, so the lowest free number, which open() takes, is
        // the one just found closed. It is opened the wrong way round, as gnulib's stdopen does:
        // reading a closed input or writing a closed output still fails with EBADF, so
        // "balancier 4 6 >&-" reports that nothing was printed, as it should.
        if (open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY) == -1) {
            // Without /dev/null (a broken container) there is nothing better to give the stream.
            return;
        }
    }
}
