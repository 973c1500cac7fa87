#pragma once

#include <string>

/// Supplies the defaults of the settings store and hears how its loading went.
class JsonConfigObserver {
public:
    /// How loading the settings file ended.
    enum InitResult {
        result_loaded = 0,
        result_no_file = 1,
        result_damaged = 2,
    };

    virtual ~JsonConfigObserver() = default;

    /// Called once, after the document is in place.
    virtual void jsonConfigInited(InitResult result) = 0;
    /// The int a missing key reads as.
    virtual int defaultIntValForKey(const std::string& key) = 0;
    /// The float a missing key reads as.
    virtual float defaultFloatValForKey(const std::string& key) = 0;
    /// The bool a missing key reads as.
    virtual bool defaultBoolValForKey(const std::string& key) = 0;
    /// The double a missing key reads as.
    virtual double defaultDoubleValForKey(const std::string& key) = 0;
    /// The string a missing key reads as.
    virtual std::string defaultStringValForKey(const std::string& key) = 0;
};
