#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HTTP client. The callback receives the response on the main thread.
class HttpRequest : public Ref {
public:
    enum class Type { GET };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    // Any text the caller wants back with the response (for example the address itself).
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    // Extra header lines such as "Accept: image/png".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getCallback() const { return m_callback; }

private:
    Type m_type = Type::GET;
    std::string m_url;
    std::string m_tag;
    std::vector<std::string> m_headers;
    Callback m_callback;
};

}  // namespace engine
