// A stand-in for a frozen session bus daemon in end-to-end tests: listens on the unix socket named
// by its one argument, takes every connection and never says a word, until it is ended.
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof(address.sun_path))
        return 2;
    std::strcpy(address.sun_path, argv[1]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0)
        return 1;
    std::vector<int> held;
    for (;;) {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client >= 0)
            held.push_back(client);
    }
}
