#pragma once

#include <map>
#include <string>

namespace adclients {

// What an AdMob load asks for: the child-directed-treatment tag and extra key-value pairs.
struct AdRequest {
    bool childDirected = false;
    bool childDirectedSet = false;
    std::map<std::string, std::string> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& tagForChildDirectedTreatment(bool childDirected) {
        request_.childDirected = childDirected;
        request_.childDirectedSet = true;
        return *this;
    }
    Builder& addExtra(std::string key, std::string value) {
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace adclients
