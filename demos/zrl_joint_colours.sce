// The colour of each joint in every figure of the demos (rows: joints 1 to 6; red, green, blue
// from 0 to 1): joint k is drawn alike in the joint-torque figure and in the arm's scope.
function rgb = zrl_joint_colours()
    rgb = [0.00 0.45 0.74     // joint 1: blue
           0.85 0.33 0.10     // joint 2: orange
           0.47 0.67 0.19     // joint 3: green
           0.49 0.18 0.56     // joint 4: purple
           0.64 0.08 0.18     // joint 5: dark red
           0.30 0.75 0.93];   // joint 6: sky blue
endfunction
