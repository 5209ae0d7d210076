/*
 * Holds one person's data as a plain value. There are no setters, so a user changes only when
 * another is assigned over it, and the getters return references that last no longer than the
 * object.
 */
#pragma once
#include <string>

namespace plugins {

// One person as the social plug-in reports them.
class SocialUser {
public:
    // Leaves the texts empty and the installed flag false; SocialPlugin sends such a user when
    // nobody is signed in.
    SocialUser() = default;
    // The strings are taken by value and moved, so temporaries are not copied.
    SocialUser(std::string userId, std::string name, std::string firstName, std::string lastName, bool installed,
               std::string email = {})
        : m_userId(std::move(userId)),
          m_name(std::move(name)),
          m_firstName(std::move(firstName)),
          m_lastName(std::move(lastName)),
          m_installed(installed),
          m_email(std::move(email)) {}

    const std::string& getUserId() const { return m_userId; }
    const std::string& getName() const { return m_name; }
    const std::string& getFirstName() const { return m_firstName; }
    const std::string& getLastName() const { return m_lastName; }
    // Whether the person has this application installed.
    bool isInstalled() const { return m_installed; }
    const std::string& getEmail() const { return m_email; }

private:
    std::string m_userId;
    std::string m_name;
    std::string m_firstName;
    std::string m_lastName;
    bool m_installed = false;
    std::string m_email;
};

}  // namespace plugins
