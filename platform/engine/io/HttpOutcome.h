#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// How one request ended, before it becomes the response its callback is given. The same on
// every back-end: a 2xx status succeeds, any other status fails naming it (its body kept), and
// a body over the cap fails without its bytes.
struct HttpOutcome {
    bool succeeded = false;
    long code = 0;
    std::vector<char> body;
    std::string error;

    // The server answered with this status and body.
    static HttpOutcome answered(long code, std::vector<char> body);
    // The body was larger than the cap.
    static HttpOutcome tooLarge(size_t maxBodySize, long code);
    // The transfer itself failed: no answer, or one cut off (`code` is the status, if any came).
    static HttpOutcome failed(std::string error, long code = 0, std::vector<char> body = {});
    // How a failure by status reads: "HTTP status 404".
    static std::string statusError(long code);
};

}  // namespace engine
