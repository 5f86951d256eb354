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
bool named_element(const std::vector<std::string>& messages, std::string& kind, std::string& name) {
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

// The link attribute of a joint's <parent> or <child>.
const char* link_of(const TiXmlElement* joint, const char* end) {
    const TiXmlElement* element = joint->FirstChildElement(end);
    return element != nullptr ? element->Attribute("link") : nullptr;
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
    // TinyXML, urdfdom's parser, steps over a multibyte character without looking at its bytes
    // and so reads a few bytes past the end of a text that ends inside one: both parsers read up
    // to the first NUL, and the ones after the text keep those reads inside it.
    const std::string padded = text + std::string(16, '\0');
    index_elements(padded);
    parse_model(padded);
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
                fail(inertial->Row(),
                     std::string("link '") + name + "': <inertial> has no <" + part + ">");
            }
        }
    }
    std::vector<Edge> edges;
    for (const TiXmlElement* joint = robot->FirstChildElement("joint"); joint != nullptr;
         joint = joint->NextSiblingElement("joint")) {
        const char* name = joint->Attribute("name");
        if (name == nullptr) {
            continue;
        }
        joint_lines_.emplace(name, joint->Row());
        const char* parent = link_of(joint, "parent");
        const char* child = link_of(joint, "child");
        if (parent != nullptr && child != nullptr) {
            edges.push_back({name, parent, child, joint->Row()});
        }
    }
    check_tree(edges);
}

// A tree: every link has one parent joint at most, and no link hangs below itself. urdfdom
// checks neither, and its model of a loop holds itself and is never released.
void Document::check_tree(const std::vector<Edge>& edges) const {
    std::map<std::string, const Edge*> parent_of;
    for (const Edge& edge : edges) {
        const auto placed = parent_of.emplace(edge.child, &edge);
        if (!placed.second) {
            fail(edge.line, "link '" + edge.child + "' has two parent joints, '" +
                                placed.first->second->joint + "' and '" + edge.joint + "'");
        }
    }
    // Each link's way up is walked once: links already known to reach a root stop a walk.
    enum class Seen { kOnThisWalk, kReachesARoot };
    std::map<std::string, Seen> seen;
    for (const Edge& edge : edges) {
        std::vector<std::string> walked;
        const Edge* last = &edge;
        std::string link = edge.child;
        for (;;) {
            const auto known = seen.find(link);
            if (known != seen.end()) {
                if (known->second == Seen::kOnThisWalk) {
                    fail(last->line, "joint '" + last->joint + "' closes a loop: link '" + link +
                                         "' hangs below itself");
                }
                break;
            }
            seen.emplace(link, Seen::kOnThisWalk);
            walked.push_back(link);
            const auto up = parent_of.find(link);
            if (up == parent_of.end()) {
                break;
            }
            last = up->second;
            link = last->parent;
        }
        for (const std::string& name : walked) {
            seen[name] = Seen::kReachesARoot;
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
