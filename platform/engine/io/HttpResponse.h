#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/io/HttpRequest.h"

namespace engine {

// The outcome of one request: the status code, the body and, on failure, a readable reason.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : m_request(request) {
        if (m_request) m_request->retain();
    }
    ~HttpResponse() override {
        if (m_request) m_request->release();
    }

    HttpRequest* getHttpRequest() const { return m_request; }
    // True for a completed transfer with a 2xx status.
    bool isSucceed() const { return m_succeeded; }
    // The HTTP status, 0 when no response arrived.
    long getResponseCode() const { return m_responseCode; }
    std::vector<char>* getResponseData() { return &m_body; }
    const std::vector<char>& getResponseDataRef() const { return m_body; }
    // Empty on success.
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setSucceed(bool succeeded) { m_succeeded = succeeded; }
    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(std::vector<char> body) { m_body = std::move(body); }
    void setErrorBuffer(const std::string& error) { m_error = error; }

private:
    HttpRequest* m_request;
    bool m_succeeded = false;
    long m_responseCode = 0;
    std::vector<char> m_body;
    std::string m_error;
};

}  // namespace engine
