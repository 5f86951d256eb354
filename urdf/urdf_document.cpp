#include "urdf_document.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <console_bridge/console.h>
#include <tinyxml.h>
#include <urdf_parser/urdf_parser.h>

namespace vandra_urdf {

namespace {

// Far beyond any robot description (the meshes live in files of their own); a bound for what a
// wrong path can make the reader take into memory.
constexpr long long kLargestFile = 32LL << 20;

// urdfdom reports through console_bridge, whose handler is global: while one document is parsed
// the handler collects its errors (and silences its other output), under a lock of its own.
class ParserLog : public console_bridge::OutputHandler {
  public:
    ParserLog() : lock_(mutex()) {
        level_ = console_bridge::getLogLevel();
        if (level_ > console_bridge::CONSOLE_BRIDGE_LOG_ERROR) {
            console_bridge::setLogLevel(console_bridge::CONSOLE_BRIDGE_LOG_ERROR);
        }
        console_bridge::useOutputHandler(this);
    }
    ~ParserLog() override {
        console_bridge::restorePreviousOutputHandler();
        console_bridge::setLogLevel(level_);
    }
    ParserLog(const ParserLog&) = delete;
    ParserLog& operator=(const ParserLog&) = delete;

    void log(const std::string& text, console_bridge::LogLevel level, const char*, int) override {
        if (level >= console_bridge::CONSOLE_BRIDGE_LOG_ERROR) {
            errors.push_back(text);
        }
    }

    std::vector<std::string> errors;

  private:
    static std::mutex& mutex() {
        static std::mutex shared;
        return shared;
    }
    std::lock_guard<std::mutex> lock_;
    console_bridge::LogLevel level_ = console_bridge::CONSOLE_BRIDGE_LOG_WARN;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The kind ("link" or "joint") and name of the element that urdfdom's messages name as
// "... Link [name]" or "Joint [name] ...", the first one found.
bool named_element(const std::vector<std::string>& messages, std::string& kind,
                   std::string& name) {
    for (const std::string& text : messages) {
        for (std::size_t open = text.find('['); open != std::string::npos;
             open = text.find('[', open + 1)) {
            const std::size_t close = text.find(']', open);
            if (close == std::string::npos) {
                break;
            }
            std::string before = text.substr(0, open);
            for (char& c : before) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            const std::size_t link = before.rfind("link");
            const std::size_t joint = before.rfind("joint");
            if (link == std::string::npos && joint == std::string::npos) {
                continue;
            }
            const bool is_joint =
                link == std::string::npos || (joint != std::string::npos && joint > link);
            kind = is_joint ? "joint" : "link";
            name = text.substr(open + 1, close - open - 1);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string located(const std::string& source, int line, const std::string& what) {
    return line > 0 ? source + ":" + std::to_string(line) + ": " + what : source + ": " + what;
}

std::string read_file(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw Failure("cannot open '" + path + "': " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw Failure("'" + path + "' is not a file");
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw Failure("cannot open '" + path + "': " + std::strerror(errno));
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (static_cast<long long>(text.size()) > kLargestFile) {
            throw Failure("'" + path + "' is larger than a robot description can be (32 MB)");
        }
        if (got < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        throw Failure("cannot read '" + path + "': " + std::strerror(errno));
    }
    return text;
}

Document::Document(const std::string& text, std::string source) : source_(std::move(source)) {
    index_elements(text);
    parse_model(text);
}

// The lines of <link> and <joint>, and the checks that urdfdom makes without naming a line or
// reports only as a warning: urdfdom reads the XML with the same parser, so a text it takes is
// one this pass takes.
void Document::index_elements(const std::string& text) {
    TiXmlDocument xml;
    xml.Parse(text.c_str());
    if (xml.Error()) {
        fail(xml.ErrorRow(), std::string("malformed XML: ") + xml.ErrorDesc());
    }
    const TiXmlElement* robot = xml.FirstChildElement("robot");
    if (robot == nullptr) {
        fail(0, "no <robot> element");
    }
    for (const TiXmlElement* link = robot->FirstChildElement("link"); link != nullptr;
         link = link->NextSiblingElement("link")) {
        const char* name = link->Attribute("name");
        if (name == nullptr) {
            continue;  // urdfdom refuses it
        }
        link_lines_.emplace(name, link->Row());
        const TiXmlElement* inertial = link->FirstChildElement("inertial");
        if (inertial == nullptr) {
            continue;
        }
        for (const char* part : {"mass", "inertia"}) {
            if (inertial->FirstChildElement(part) == nullptr) {
                fail(inertial->Row(), std::string("link '") + name + "': <inertial> has no <" +
                                          part + ">");
            }
        }
    }
    for (const TiXmlElement* joint = robot->FirstChildElement("joint"); joint != nullptr;
         joint = joint->NextSiblingElement("joint")) {
        if (const char* name = joint->Attribute("name")) {
            joint_lines_.emplace(name, joint->Row());
        }
    }
}

// urdfdom goes on after some errors (an inertial it cannot read is dropped): any error it logs
// refuses the document, with the line of the link or joint it names.
void Document::parse_model(const std::string& text) {
    std::vector<std::string> errors;
    {
        ParserLog log;
        model_ = urdf::parseURDF(text);
        errors = std::move(log.errors);
    }
    if (errors.empty() && model_ != nullptr) {
        return;
    }
    if (errors.empty()) {
        fail(0, "not a robot description");
    }
    std::string kind, name;
    if (!named_element(errors, kind, name)) {
        fail(0, errors.front());
    }
    const int line = kind == "joint" ? joint_line(name) : link_line(name);
    const bool names_it = errors.front().find("[" + name + "]") != std::string::npos;
    fail(line, names_it ? errors.front() : kind + " '" + name + "': " + errors.front());
}

int Document::link_line(const std::string& name) const {
    const auto found = link_lines_.find(name);
    return found == link_lines_.end() ? 0 : found->second;
}

int Document::joint_line(const std::string& name) const {
    const auto found = joint_lines_.find(name);
    return found == joint_lines_.end() ? 0 : found->second;
}

void Document::fail(int line, const std::string& what) const {
    throw Failure(located(source_, line, what));
}

void Document::fail_at_link(const std::string& name, const std::string& what) const {
    fail(link_line(name), "link '" + name + "' " + what);
}

void Document::fail_at_joint(const std::string& name, const std::string& what) const {
    fail(joint_line(name), "joint '" + name + "' " + what);
}

}  // namespace vandra_urdf
