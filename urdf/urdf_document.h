// A URDF document: the file's text, urdfdom's model of it, and where each link and joint stands
// in the text, so that every message can name its line.
#ifndef VANDRA_URDF_DOCUMENT_H
#define VANDRA_URDF_DOCUMENT_H

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <urdf_model/model.h>
#include <urdf_world/types.h>

namespace vandra_urdf {

// A refusal of the reader or the writer, its message as the user reads it.
class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "<source>:<line>: <what>", or "<source>: <what>" without a line (line 0).
std::string located(const std::string& source, int line, const std::string& what);

// The text of a file: refused when it cannot be opened, is no regular file, or is larger than
// any URDF ("cannot open '<path>': <reason>").
std::string read_file(const std::string& path);

class Document {
  public:
    // Parses the text; `source` names it in messages (the file's path, or "URDF text"). Refused
    // for malformed XML (with its line), a document without <robot>, an <inertial> without its
    // <mass> or <inertia>, joints that do not make a tree (a link with two parents, a loop), and
    // whatever urdfdom reports as an error.
    Document(const std::string& text, std::string source);

    const urdf::ModelInterface& model() const { return *model_; }
    const std::string& source() const { return source_; }
    // The line of a <link> or <joint> element of that name (0 when unknown).
    int link_line(const std::string& name) const;
    int joint_line(const std::string& name) const;

    [[noreturn]] void fail(int line, const std::string& what) const;
    [[noreturn]] void fail_at_link(const std::string& name, const std::string& what) const;
    [[noreturn]] void fail_at_joint(const std::string& name, const std::string& what) const;

  private:
    // A joint as the text gives it.
    struct Edge {
        std::string joint, parent, child;
        int line;
    };
    void index_elements(const std::string& text);
    void check_tree(const std::vector<Edge>& edges) const;
    void parse_model(const std::string& text);

    std::string source_;
    urdf::ModelInterfaceSharedPtr model_;
    std::map<std::string, int> link_lines_;
    std::map<std::string, int> joint_lines_;
};

}  // namespace vandra_urdf

#endif  // VANDRA_URDF_DOCUMENT_H
