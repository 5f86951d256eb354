// Internal to zrl_xcoslib. Tells the evaluation of a diagram (do_eval), which watches the global
// %scicos_prob after each block's "set", that a block refused the values it was given.
function vdr_block_refused()
    global %scicos_prob;
    %scicos_prob = %t;
endfunction
