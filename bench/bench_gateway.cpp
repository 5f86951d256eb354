// Floors of one call, for the per-call table of bench_scilab.sce: a gateway (ZrlBench) whose
// commands do no work of their own, registered as the project's commands are.
//   zrl_bench_empty(...)     takes any arguments and gives 0: the host's part of a call.
//   zrl_bench_walk(robot)    reads every value that decoding a robot description reads (items 5
//                            to 8, every item of every link description) with the same host
//                            reads, and gives their number: what any decoding through the
//                            scilab_* API costs.
//   zrl_bench_direct(robot)  reads the same values straight from the host's objects, as the
//                            commands read a description that has no fault (host_objects.h).
#include "host_objects.h"
#include "scilab_host.h"

namespace {

namespace host = zrl::host;

int give(const host::Call& call, double value) {
    double* data = nullptr;
    scilabVar result = host::create_matrix(call, 1, 1, data);
    if (result == nullptr) {
        return host::kRefused;
    }
    *data = value;
    return host::return_only_result(call, result);
}

// The values read in a list's items first to last, the lists among them opened and read in turn
// when `nested`.
bool read_items(const host::Call& call, const host::List& list, int first, int last, bool nested,
                int& count) {
    for (int item = first; item <= last && item <= list.count; ++item) {
        const host::Slot slot = list.item(call.env, item);
        if (nested) {
            host::List inner;
            if (!host::open_list(call, slot, inner) ||
                !read_items(call, inner, 2, inner.count, false, count)) {
                return false;
            }
            continue;
        }
        host::Matrix matrix;
        if (!host::read_matrix(call, slot, matrix)) {
            return false;
        }
        ++count;
    }
    return true;
}

// The same from the host's objects; false at the first value the direct reads decline.
bool read_direct_items(scilabVar list, int first, int last, bool nested, int& count) {
    for (int item = first; item <= last; ++item) {
        if (nested) {
            scilabVar inner = host::objects::list_item(list, item);
            const int size = host::objects::list_size(inner, false);
            if (size < 0 || !read_direct_items(inner, 2, size, false, count)) {
                return false;
            }
            continue;
        }
        host::Matrix matrix;
        if (!host::objects::read_matrix(list, item, matrix)) {
            return false;
        }
        ++count;
    }
    return true;
}

}  // namespace

ZRL_COMMAND(zrl_bench_empty) {
    return give(host::Call{env, "zrl_bench_empty", nin, in, nopt, opt, nout, out}, 0);
}

ZRL_COMMAND(zrl_bench_walk) {
    const host::Call call{env, "zrl_bench_walk", nin, in, nopt, opt, nout, out};
    host::List robot;
    host::List links;
    int count = 0;
    if (!host::open_list(call, host::argument_slot(call, 1), robot) ||
        !host::open_list(call, robot.item(env, 5), links) ||
        !read_items(call, links, 1, links.count, true, count) ||
        !read_items(call, robot, 6, 8, false, count)) {
        return host::kRefused;
    }
    return give(call, count);
}

ZRL_COMMAND(zrl_bench_direct) {
    const host::Call call{env, "zrl_bench_direct", nin, in, nopt, opt, nout, out};
    scilabVar robot = call.argument(1);
    int count = 0;
    const int items = host::objects::list_size(robot, true);
    if (items < 8) {
        Scierror(999, "zrl_bench_direct: a robot description expected\n");
        return host::kRefused;
    }
    scilabVar links = host::objects::list_item(robot, 5);
    const int link_count = host::objects::list_size(links, false);
    if (link_count < 0 || !read_direct_items(links, 1, link_count, true, count) ||
        !read_direct_items(robot, 6, 8, false, count)) {
        Scierror(999, "zrl_bench_direct: a description without faults expected\n");
        return host::kRefused;
    }
    return give(call, count);
}

ZRL_GATEWAY_API int ZrlBench(wchar_t* name) {
    constexpr zrl::CommandEntry kCommands[] = {{L"zrl_bench_empty", zrl_bench_empty},
                                               {L"zrl_bench_walk", zrl_bench_walk},
                                               {L"zrl_bench_direct", zrl_bench_direct}};
    return zrl::register_commands(name, kCommands, L"ZrlBench");
}
