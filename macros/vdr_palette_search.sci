// Internal to zrl_xcoslib. The search of Xcos's palette browser finds a block by the words of its
// help page only where that page lies in a jar of Scilab's own help folders; this adds the
// toolbox's help folder `folder` (the one of scilab_en_US_help.jar) to the folders that the
// browser's search indexes, so that "robot", "inverse dynamics" or "forward dynamics" find the
// toolbox's blocks. Scilab offers no public way, so it reaches the search's private fields;
// anything unexpected there leaves the search as it was.
//   vdr_palette_search(folder)            the palette browser open now
//   vdr_palette_search(folder, "listen")  that, and every palette browser opened later in the
//                                         session (each has a search of its own)
//   vdr_palette_search("", "forget")      no longer for later palette browsers
function vdr_palette_search(folder, action)
    if argn(2) < 2 then
        action = "index";
    end
    if action == "index" then
        execstr("vdr_palette_search_index(folder);", "errcatch");
    else
        execstr("vdr_palette_search_listen(folder, action == ""listen"");", "errcatch");
    end
endfunction

function vdr_palette_search_index(folder)
    jimport org.scilab.modules.xcos.palette.view.PaletteManagerView;
    view = PaletteManagerView.get();
    if typeof(view) <> "_EObj" then
        return  // no palette browser yet
    end
    search = view.getSearchManager();
    folders = vdr_private_field(vdr_private_field(search, "paletteIndexer"), "roots");
    jimport java.io.File;
    added = File.new(folder);
    if ~folders.contains(added) then
        folders.add(added);
        jinvoke(search, "setIndexIsOutdated", %t);  // indexed again at the next search
    end
endfunction

// A palette browser that opens tells the palette manager's listeners; ours (a Scilab callback,
// run once the interpreter is free) indexes `folder` for it. Listeners of an earlier load go.
function vdr_palette_search_listen(folder, listen)
    jimport org.scilab.modules.xcos.palette.PaletteManager;
    jimport java.lang.reflect.Proxy;
    manager = PaletteManager.getInstance();
    support = vdr_private_field(manager, "pcs");
    listeners = support.getPropertyChangeListeners();
    for k = 1:listeners.length
        listener = listeners(k);
        if ~Proxy.isProxyClass(listener.getClass()) then
            continue
        end
        handler = Proxy.getInvocationHandler(listener);
        if jinvoke(handler.getClass(), "getName") <> "java.beans.EventHandler" then
            continue
        end
        target = handler.getTarget();
        command = jinvoke(target, "getCommand");
        if part(command, 1:length("vdr_palette_search(")) == "vdr_palette_search(" then
            manager.removePropertyChangeListener(listener);
        end
    end
    if listen then
        jimport java.lang.Class;
        jimport java.beans.EventHandler;
        jimport org.scilab.modules.gui.events.callback.ScilabCallBack;
        callback = ScilabCallBack.create("vdr_palette_search(""" + strsubst(folder, """", """""") + """);");
        manager.addPropertyChangeListener(EventHandler.create(..
            Class.forName("java.beans.PropertyChangeListener"), callback, "callBack"));
        vdr_palette_search_index(folder);
    end
endfunction

function value = vdr_private_field(object, name)
    field = jinvoke(object.getClass(), "getDeclaredField", name);
    jinvoke(field, "setAccessible", %t);
    value = jinvoke(field, "get", object);
endfunction
