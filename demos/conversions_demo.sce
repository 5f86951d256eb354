mprintf("conversions demo to come\n");
