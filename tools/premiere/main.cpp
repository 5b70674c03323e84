// The stand-in Premiere Pro's program: it does nothing but wait until a signal ends it, so that
// it shows up among the running applications for as long as it lives.
#include <unistd.h>

int main()
{
    for (;;)
        pause();
}
