/*
 * Builds the outcome values that carry a request's result. Only an answer with a good status sets
 * the success flag; the failure builders leave it at its default of false.
 */
#include "engine/io/HttpOutcome.h"

#include <utility>

namespace engine {

HttpOutcome HttpOutcome::answered(long code, std::vector<char> body) {
    HttpOutcome outcome;
    outcome.code = code;
    outcome.body = std::move(body);
    // Both ends count: 299 succeeds with an empty error, while 300 fails with "HTTP status 300".
    outcome.succeeded = code >= 200 && code <= 299;
    if (!outcome.succeeded) outcome.error = statusError(code);
    return outcome;
}

HttpOutcome HttpOutcome::tooLarge(size_t maxBodySize, long code) {
    return failed("response body larger than " + std::to_string(maxBodySize) + " bytes", code);
}

HttpOutcome HttpOutcome::failed(std::string error, long code, std::vector<char> body) {
    HttpOutcome outcome;
    outcome.code = code;
    outcome.body = std::move(body);
    outcome.error = std::move(error);
    return outcome;
}

std::string HttpOutcome::statusError(long code) { return "HTTP status " + std::to_string(code); }

}  // namespace engine
