// Link and robot records: constructors, ownership of the blocks, release.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "vandra.h"

namespace {

// A parameter vector of exactly 25 doubles, each entry distinct, so that a read past entry 24
// is caught under AddressSanitizer and a misplaced field shows.
std::unique_ptr<double[]> numbered_params() {
    std::unique_ptr<double[]> p(new double[25]);
    for (int k = 0; k < 25; ++k) {
        p[k] = 0.5 + k;
    }
    p[0] = 0.5;   // a
    p[1] = 1.2;   // alpha
    p[4] = 1.0;   // prismatic
    p[5] = -3.7;  // aux
    return p;
}

void expect_filled_from_numbered(const Link& L) {
    EXPECT_EQ(0.5, L.a);
    EXPECT_EQ(1.2, L.alpha);
    EXPECT_EQ(2.5, L.d);
    EXPECT_EQ(3.5, L.theta);
    EXPECT_EQ(1, L.joint_type);
    EXPECT_EQ(-3, L.aux);
    EXPECT_EQ(6.5, L.q_offset);
    EXPECT_EQ(7.5, L.m);
    ASSERT_NE(nullptr, L.r);
    EXPECT_EQ(8.5, L.r->x);
    EXPECT_EQ(9.5, L.r->y);
    EXPECT_EQ(10.5, L.r->z);
    ASSERT_NE(nullptr, L.I);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(11.5 + k, L.I[k]) << "I[" << k << "]";
    }
    EXPECT_EQ(20.5, L.Jm);
    EXPECT_EQ(21.5, L.G);
    EXPECT_EQ(22.5, L.Bm);
    ASSERT_NE(nullptr, L.Tc);
    EXPECT_EQ(23.5, L.Tc[0]);
    EXPECT_EQ(24.5, L.Tc[1]);
}

// New links carry no undefined state: zeros, with the identity as frame.
void expect_blank_state(const Link& L) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(identity, L.rot, sizeof identity));
    const Vect* state[] = {&L.disp,    &L.ang_vel, &L.ang_acc, &L.lin_acc,
                           &L.com_acc, &L.force,   &L.moment};
    for (const Vect* v : state) {
        EXPECT_EQ(0.0, v->x);
        EXPECT_EQ(0.0, v->y);
        EXPECT_EQ(0.0, v->z);
    }
}

TEST(Constructors, CreateLink2FillsEveryFieldFromTheParameterVector) {
    const auto p = numbered_params();
    Link L = create_link_2(p.get());
    expect_filled_from_numbered(L);
    expect_blank_state(L);
    Robot owner = create_robot(&L, 1, &L.disp, 0);  // the robot takes the blocks
    free_robot(owner);
}

TEST(Constructors, CreateLinkFillsAHeapRecordTheSameWay) {
    const auto p = numbered_params();
    Link* L = create_link(p.get());
    ASSERT_NE(nullptr, L);
    expect_filled_from_numbered(*L);
    expect_blank_state(*L);
    free_link(L);
}

TEST(Constructors, EntriesFromIndex25OnNeverReachTheRecord) {
    std::vector<double> a(30, 0.25), b(30, 0.25);
    for (int k = 25; k < 30; ++k) {
        b[k] = std::nan("");
    }
    Link* la = create_link(a.data());
    Link* lb = create_link(b.data());
    ASSERT_NE(nullptr, la);
    ASSERT_NE(nullptr, lb);
    EXPECT_EQ(0, std::memcmp(la->r, lb->r, sizeof(Vect)));
    EXPECT_EQ(0, std::memcmp(la->I, lb->I, 9 * sizeof(double)));
    EXPECT_EQ(0, std::memcmp(la->Tc, lb->Tc, 2 * sizeof(double)));
    Link ca = *la, cb = *lb;
    ca.r = cb.r = nullptr;
    ca.I = cb.I = nullptr;
    ca.Tc = cb.Tc = nullptr;
    EXPECT_EQ(0, std::memcmp(&ca, &cb, sizeof ca));
    free_link(la);
    free_link(lb);
}

TEST(Constructors, JointTypeAndAuxAreTruncatedTowardZero) {
    struct Case {
        double value;
        int32_t expected;
    };
    const Case cases[] = {{1.0, 1},          {0.9, 0},
                          {-0.5, 0},         {1.99, 1},
                          {-1.5, -1},        {std::nan(""), 0},
                          {1e12, INT32_MAX}, {-std::numeric_limits<double>::infinity(), INT32_MIN}};
    for (const Case& c : cases) {
        std::vector<double> p(25, 0.0);
        p[4] = c.value;
        p[5] = c.value;
        Link* L = create_link(p.data());
        ASSERT_NE(nullptr, L);
        EXPECT_EQ(c.expected, L->joint_type) << c.value;
        EXPECT_EQ(c.expected, L->aux) << c.value;
        free_link(L);
    }
}

TEST(Constructors, DefaultLinkHasZerosNoMassBlocksAndZeroCoulombFriction) {
    Link* L = cre_def_p_link();
    ASSERT_NE(nullptr, L);
    EXPECT_EQ(0.0, L->alpha);
    EXPECT_EQ(0.0, L->a);
    EXPECT_EQ(0.0, L->d);
    EXPECT_EQ(0.0, L->theta);
    EXPECT_EQ(0.0, L->q_offset);
    EXPECT_EQ(0, L->joint_type);
    EXPECT_EQ(0, L->aux);
    EXPECT_EQ(0.0, L->m);
    EXPECT_EQ(0.0, L->Jm);
    EXPECT_EQ(0.0, L->G);
    EXPECT_EQ(0.0, L->Bm);
    EXPECT_EQ(nullptr, L->r);
    EXPECT_EQ(nullptr, L->I);
    ASSERT_NE(nullptr, L->Tc);
    EXPECT_EQ(0.0, L->Tc[0]);
    EXPECT_EQ(0.0, L->Tc[1]);
    expect_blank_state(*L);
    free_link(L);
}

TEST(Constructors, FreeLinkAcceptsNull) {
    free_link(nullptr);
}

TEST(CreateRobot, CopiesGravityAndRecordsButSharesTheBlocks) {
    std::vector<double> p(25, 0.0);
    p[8] = 1.0;
    Link records[2] = {create_link_2(p.data()), create_link_2(p.data())};
    Vect gravity{0.0, 0.0, -9.81};
    Robot robot = create_robot(records, 2, &gravity, 1);
    ASSERT_EQ(2, robot.n_links);
    EXPECT_EQ(1, robot.dh_type);
    ASSERT_NE(nullptr, robot.gravity);
    ASSERT_NE(nullptr, robot.links);
    EXPECT_NE(&gravity, robot.gravity);
    EXPECT_NE(records, robot.links);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(0, std::memcmp(&records[i], &robot.links[i], sizeof(Link)));
    }

    gravity.z = 1.0;
    EXPECT_EQ(-9.81, robot.gravity->z);
    records[1].r->x = 42.0;
    records[1].I[4] = 7.0;
    records[1].Tc[1] = -0.5;
    EXPECT_EQ(42.0, robot.links[1].r->x);
    EXPECT_EQ(7.0, robot.links[1].I[4]);
    EXPECT_EQ(-0.5, robot.links[1].Tc[1]);
    free_robot(robot);  // the blocks were the robot's: records[] must not be released again
}

TEST(CreateRobot, NoLinksGivesAnEmptyRobot) {
    const Vect gravity{1, 2, 3};
    Robot robot = create_robot(nullptr, 0, &gravity, 0);
    EXPECT_EQ(0, robot.n_links);
    EXPECT_EQ(nullptr, robot.links);
    ASSERT_NE(nullptr, robot.gravity);
    EXPECT_EQ(3.0, robot.gravity->z);
    free_robot(robot);
    free_robot(Robot{0, nullptr, 0, nullptr});
}

std::vector<AllocEvent> watched_events() {
    std::vector<AllocEvent> events;
    for (int k = 0; k < alloc_watch_count(); ++k) {
        events.push_back(alloc_watch_event(k));
    }
    return events;
}

std::set<void*> blocks_of(const std::vector<AllocEvent>& events, bool allocations) {
    std::set<void*> blocks;
    for (const AllocEvent& e : events) {
        if ((e.is_alloc != 0) == allocations) {
            blocks.insert(e.block);
        }
    }
    return blocks;
}

TEST(Ownership, EachLinkTakesThreeBlocksInOrderRIThenTc) {
    std::vector<double> p(25, 0.0);
    Link links[3];
    alloc_watch_start(-1);
    for (Link& L : links) {
        L = create_link_2(p.data());
    }
    alloc_watch_stop();
    const auto events = watched_events();
    ASSERT_EQ(9u, events.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(events[3 * i].is_alloc);
        EXPECT_EQ(sizeof(Vect), events[3 * i].size);
        EXPECT_EQ(static_cast<void*>(links[i].r), events[3 * i].block);
        EXPECT_EQ(9 * sizeof(double), events[3 * i + 1].size);
        EXPECT_EQ(static_cast<void*>(links[i].I), events[3 * i + 1].block);
        EXPECT_EQ(2 * sizeof(double), events[3 * i + 2].size);
        EXPECT_EQ(static_cast<void*>(links[i].Tc), events[3 * i + 2].block);
    }
    const Vect g{0, 0, 0};
    free_robot(create_robot(links, 3, &g, 0));
}

TEST(Ownership, FreeRobotReleasesExactlyTheElevenBlocksItWasBuiltFrom) {
    std::vector<double> p(25, 0.0);
    const Vect gravity{0, 0, -9.81};
    alloc_watch_start(-1);
    Link links[3] = {create_link_2(p.data()), create_link_2(p.data()), create_link_2(p.data())};
    Robot robot = create_robot(links, 3, &gravity, 0);
    alloc_watch_stop();
    const auto built = watched_events();
    ASSERT_EQ(11u, built.size());
    EXPECT_EQ(11u, blocks_of(built, true).size());
    EXPECT_EQ(static_cast<void*>(robot.gravity), built[9].block);
    EXPECT_EQ(static_cast<void*>(robot.links), built[10].block);
    EXPECT_EQ(3 * sizeof(Link), built[10].size);

    alloc_watch_start(-1);
    free_robot(robot);
    alloc_watch_stop();
    const auto released = watched_events();
    EXPECT_EQ(11u, released.size());
    EXPECT_TRUE(blocks_of(released, true).empty());
    EXPECT_EQ(blocks_of(built, true), blocks_of(released, false));
}

TEST(Ownership, FreeLinkReleasesRIAndTcThenTheRecord) {
    std::vector<double> p(25, 0.0);
    Link* L = create_link(p.data());
    ASSERT_NE(nullptr, L);
    const std::vector<void*> expected = {L->r, L->I, L->Tc, L};
    alloc_watch_start(-1);
    free_link(L);
    alloc_watch_stop();
    const auto released = watched_events();
    ASSERT_EQ(expected.size(), released.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FALSE(released[k].is_alloc);
        EXPECT_EQ(expected[k], released[k].block) << k;
    }
}

// With the k-th allocation failing, a constructor reports it as its contract says and leaves no
// block behind: every block it took before the failure has been released.
void expect_balanced(const std::vector<AllocEvent>& events) {
    EXPECT_EQ(blocks_of(events, true), blocks_of(events, false));
}

class AllocationFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!alloc_watch_can_fail()) {
            GTEST_SKIP() << "allocations cannot be made to fail under AddressSanitizer";
        }
    }
};

TEST_F(AllocationFailure, CreateLinkReturnsNull) {
    std::vector<double> p(25, 1.0);
    for (int k = 0; k < 4; ++k) {
        alloc_watch_start(k);
        Link* L = create_link(p.data());
        alloc_watch_stop();
        EXPECT_EQ(nullptr, L) << "failing allocation " << k;
        expect_balanced(watched_events());
    }
}

TEST_F(AllocationFailure, DefaultLinkReturnsNull) {
    for (int k = 0; k < 2; ++k) {
        alloc_watch_start(k);
        Link* L = cre_def_p_link();
        alloc_watch_stop();
        EXPECT_EQ(nullptr, L) << "failing allocation " << k;
        expect_balanced(watched_events());
    }
}

TEST_F(AllocationFailure, CreateLink2ReturnsARecordWithoutBlocks) {
    std::vector<double> p(25, 1.0);
    for (int k = 0; k < 3; ++k) {
        alloc_watch_start(k);
        Link L = create_link_2(p.data());
        alloc_watch_stop();
        EXPECT_EQ(nullptr, L.r) << "failing allocation " << k;
        EXPECT_EQ(nullptr, L.I);
        EXPECT_EQ(nullptr, L.Tc);
        expect_balanced(watched_events());
    }
}

TEST_F(AllocationFailure, CreateRobotReturnsAnEmptyRobotAndLeavesTheLinksBlocks) {
    std::vector<double> p(25, 1.0);
    Link links[2] = {create_link_2(p.data()), create_link_2(p.data())};
    const Vect gravity{0, 0, -9.81};
    for (int k = 0; k < 2; ++k) {
        alloc_watch_start(k);
        Robot robot = create_robot(links, 2, &gravity, 1);
        alloc_watch_stop();
        EXPECT_EQ(0, robot.n_links) << "failing allocation " << k;
        EXPECT_EQ(nullptr, robot.gravity);
        EXPECT_EQ(1, robot.dh_type);
        EXPECT_EQ(nullptr, robot.links);
        const auto events = watched_events();
        expect_balanced(events);
        for (const Link& L : links) {
            EXPECT_EQ(0u, blocks_of(events, false).count(L.r));
        }
        free_robot(robot);
    }
    free_robot(create_robot(links, 2, &gravity, 1));
}

}  // namespace
