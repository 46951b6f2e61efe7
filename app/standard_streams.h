#pragma once

// Opens each of standard input, output and error that the program was started without on
// /dev/null, so that the first file, socket or display connection the program opens cannot take
// its number and receive the program's messages. Call it first thing in main.
void reopenClosedStandardStreams();
