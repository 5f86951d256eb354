#include "host_objects.h"

#include "double.hxx"
#include "list.hxx"
#include "string.hxx"

namespace zrl {
namespace host {
namespace objects {

namespace {

types::InternalType* object_of(scilabVar var) {
    return reinterpret_cast<types::InternalType*>(var);
}

// Lists, typed lists and mlists are all List objects.
types::List* list_of(scilabVar var) {
    return static_cast<types::List*>(object_of(var));
}

// A value of the host as a real matrix of doubles of two dimensions, if it is one (an undefined
// list item is not).
bool read_object(types::InternalType* value, Matrix& matrix) {
    if (value->getType() != types::InternalType::ScilabDouble) {
        return false;
    }
    // A Double is known now: its own members, without a virtual call each.
    types::Double* doubles = static_cast<types::Double*>(value);
    if (doubles->types::GenericType::getDims() != 2 || doubles->types::Double::isComplex()) {
        return false;
    }
    const int* dims = doubles->types::GenericType::getDimsArray();
    matrix.rows = dims[0];
    matrix.cols = dims[1];
    matrix.data = doubles->get();
    matrix.whole = true;
    return true;
}

}  // namespace

int list_size(scilabVar var, bool typed, int* type) {
    int kind = 0;
    int size = -1;
    if (var != nullptr) {
        switch (object_of(var)->getType()) {
            case types::InternalType::ScilabTList:
                kind = sci_tlist;
                size = list_of(var)->getSize();
                break;
            case types::InternalType::ScilabList:
                kind = sci_list;
                size = typed ? -1 : list_of(var)->getSize();
                break;
            case types::InternalType::ScilabMList:
                kind = sci_mlist;
                size = typed ? -1 : list_of(var)->getSize();
                break;
            default:
                break;
        }
    }
    if (type != nullptr) {
        *type = kind;
    }
    return size;
}

scilabVar list_item(scilabVar list, int item) {
    return reinterpret_cast<scilabVar>(list_of(list)->get(item - 1));
}

bool read_value(scilabVar var, Matrix& matrix) {
    return var != nullptr && read_object(object_of(var), matrix);
}

bool read_matrix(scilabVar list, int item, Matrix& matrix) {
    types::InternalType* value = list_of(list)->get(item - 1);
    return value != nullptr && read_object(value, matrix);
}

bool read_texts(scilabVar var, Texts& texts) {
    if (var == nullptr || object_of(var)->getType() != types::InternalType::ScilabString) {
        return false;
    }
    types::String* strings = static_cast<types::String*>(object_of(var));
    if (strings->types::GenericType::getDims() != 2) {
        return false;
    }
    const int* dims = strings->types::GenericType::getDimsArray();
    texts = Texts{dims[0], dims[1], strings->get()};
    return true;
}

}  // namespace objects
}  // namespace host
}  // namespace zrl
