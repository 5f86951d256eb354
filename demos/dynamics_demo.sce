mprintf("dynamics demo to come\n");
