// Checks one help page against what Scilab's help builder (tbx_build_help) takes and what the
// toolbox's help needs: DocBook refentry valid against Scilab's own schema (with Scilab's two
// extensions, links into Scilab's help and scilab:image), made only of the DocBook elements that
// the builder converts (it stops at any other), the page's id equal to its file name and
// named in its refnames, a purpose, an example, a "see also" section whose links lead to pages
// that exist, and the file in a chapter folder (help/en_US/<chapter>/) that has a CHAPTER title.
// And what a reader meets: a short description in the chapter's one style, an Errors list that
// shows each message apart from its explanation, the gravity note on every page that takes a
// gravity, tables whose cells can wrap and examples that fit the help browser.
// Run by scilab-cli with zrl_page (the page) and zrl_help_root (help/en_US/) set; prints
// "help_page <name>: ok" or exits 1.

function problems = zrl_page_problems(page, help_root)
    ns = ["db", "http://docbook.org/ns/docbook"];
    [folder, name] = fileparts(page);
    problems = [];

    // Layout: help/en_US/<chapter>/<name>.xml, the chapter titled.
    if fullpath(folder + "/../") <> fullpath(help_root) then
        problems($ + 1) = "the page is not in a chapter folder help/en_US/<chapter>/";
    elseif ~isfile(folder + "/CHAPTER") then
        problems($ + 1) = "its chapter folder has no CHAPTER file (title = ...)";
    end

    // The schema, with Scilab's extensions taken out first.
    text = strcat(mgetl(page), ascii(10));
    text = strsubst(text, " type=""scilab""", "");
    text = strsubst(text, "/<scilab:image[^>]*>.*?<\/scilab:image>/s", "", "r");
    doc = xmlReadStr(text);
    rng = xmlRelaxNG(SCI + "/modules/helptools/schema/scilab.rng");
    invalid = xmlValidate(doc, rng);
    if invalid <> [] then
        problems = [problems; "schema: " + invalid];
    end
    xmlDelete(rng);

    doc = xmlRead(page);
    elements = xmlXPath(doc, "//db:*", ns);
    for k = 1:size(elements, "*")
        if ~or(elements(k).name == zrl_converted_elements()) then
            problems($ + 1) = "the help builder does not convert the element " + elements(k).name;
        end
    end
    id = xmlXPath(doc, "/db:refentry/@xml:id", ns);
    if size(id, "*") <> 1 | id(1).content <> name then
        problems($ + 1) = "the refentry''s xml:id must be the file name " + name;
    end
    refnames = xmlXPath(doc, "//db:refnamediv/db:refname", ns);
    named = %f;
    for k = 1:size(refnames, "*")
        named = named | stripblanks(refnames(k).content) == name;
    end
    if ~named then
        problems($ + 1) = "no refname " + name;
    end
    purpose = xmlXPath(doc, "//db:refnamediv/db:refpurpose", ns);
    if size(purpose, "*") <> 1 | stripblanks(purpose(1).content) == "" then
        problems($ + 1) = "no refpurpose";
    end
    if size(xmlXPath(doc, "//db:programlisting[@role=''example'']", ns), "*") == 0 then
        problems($ + 1) = "no example (programlisting role=""example"")";
    end
    if size(xmlXPath(doc, "//db:refsection[@role=''see also'']", ns), "*") == 0 then
        problems($ + 1) = "no see also section (refsection role=""see also"")";
    end

    problems = [problems; zrl_reading_problems(doc, ns)];

    // Links within the toolbox's help lead to pages that exist.
    known = [];
    for file = zrl_help_pages(help_root)'
        other = xmlRead(file);
        ids = xmlXPath(other, "/db:refentry/@xml:id", ns);
        if size(ids, "*") == 1 then
            known = [known; ids(1).content];
        end
        xmlDelete(other);
    end
    links = xmlXPath(doc, "//db:link[not(@type=''scilab'')]/@linkend | //db:xref/@linkend", ns);
    for k = 1:size(links, "*")
        if ~or(known == links(k).content) then
            problems($ + 1) = "link to a page that does not exist: " + links(k).content;
        end
    end
    xmlDelete(doc);
endfunction

function problems = zrl_reading_problems(doc, ns)
    problems = [];
    purpose = xmlXPath(doc, "//db:refnamediv/db:refpurpose", ns);
    if size(purpose, "*") == 1 then
        text = stripblanks(purpose(1).content);
        first = part(text, 1);
        if grep(first, "/^[A-Z0-9]$/", "r") == [] then
            problems($ + 1) = "the short description (refpurpose) must begin with a capital letter or a figure";
        end
        if part(text, length(text)) == "." | length(text) > 130 then
            problems($ + 1) = "the short description (refpurpose) must be at most 130 characters, without a full stop";
        end
    end

    errors = "//db:refsection[normalize-space(db:title)=''Errors'']";
    if size(xmlXPath(doc, errors + "//db:itemizedlist | " + errors + "//db:orderedlist", ns), "*") > 0 then
        problems($ + 1) = "the Errors section must list the messages as a variablelist: the message as the term, its explanation as the item";
    end
    if size(xmlXPath(doc, errors, ns), "*") > 0 then
        entries = xmlXPath(doc, errors + "//db:varlistentry", ns);
        bare = xmlXPath(doc, errors + "//db:varlistentry[not(db:term[normalize-space()]) or not(db:listitem[normalize-space()])]", ns);
        if size(entries, "*") == 0 | size(bare, "*") > 0 then
            problems($ + 1) = "every message of the Errors section needs its explanation";
        end
    end

    takes_gravity = xmlXPath(doc, "//db:varlistentry/db:term[normalize-space()=''g'' or normalize-space()=''gravity'' or normalize-space()=''Gravity'']", ns);
    note = xmlXPath(doc, "//db:important[contains(., ''[0 0 9.81]'') and contains(., ''[0 0 -9.81]'')]", ns);
    if size(takes_gravity, "*") > 0 & size(note, "*") == 0 then
        problems($ + 1) = "a page that takes a gravity needs the note (important) on its sign, with [0 0 9.81] and the mistake [0 0 -9.81]";
    end

    cells = xmlXPath(doc, "//db:td | //db:th", ns);
    for k = 1:size(cells, "*")
        words = tokens(strcat(cells(k).content, " "));
        if or(length(words) > 30) then
            problems($ + 1) = "a table cell holds a word of more than 30 characters, which cannot wrap: " + ..
                words(find(length(words) > 30, 1));
        end
    end
    examples = xmlXPath(doc, "//db:programlisting", ns);
    for k = 1:size(examples, "*")
        lines = strsplit(strcat(examples(k).content, ascii(10)), ascii(10));
        if or(length(lines) > 105) then
            problems($ + 1) = "an example line is wider than 105 characters: " + lines(find(length(lines) > 105, 1));
        end
    end
endfunction

// The DocBook elements that Scilab 6.1's help builder converts to HTML: those with a handler in
// org.scilab.modules.helptools.HTMLDocbookTagConverter.
function names = zrl_converted_elements()
    names = ["anchor", "answer", "bibliomixed", "bibliomset", "book", "caption", "caution", ..
        "chapter", "code", "command", "constant", "emphasis", "firstname", "function", ..
        "imagedata", "imageobject", "important", "info", "informalequation", "informaltable", ..
        "inlinemediaobject", "itemizedlist", "latex", "link", "listitem", "literal", ..
        "literallayout", "mediaobject", "member", "note", "option", "orderedlist", "para", ..
        "part", "programlisting", "pubdate", "qandaentry", "qandaset", "question", "refentry", ..
        "refname", "refnamediv", "refpurpose", "refsect1", "refsect2", "refsect3", "refsection", ..
        "refsynopsisdiv", "replaceable", "revdescription", "revhistory", "revision", ..
        "revnumber", "revremark", "screen", "screenshot", "section", "simplelist", "subscript", ..
        "superscript", "surname", "synopsis", "table", "tbody", "td", "term", "textobject", ..
        "th", "title", "tr", "ulink", "variablelist", "varlistentry", "varname", "warning", "xref"];
endfunction

function pages = zrl_help_pages(help_root)
    pages = [];
    for chapter = findfiles(help_root)'
        if isdir(help_root + chapter) then
            found = findfiles(help_root + chapter, "*.xml");
            if found <> [] then
                pages = [pages; help_root + chapter + "/" + found];
            end
        end
    end
endfunction

[zrl_folder, zrl_name] = fileparts(zrl_page);
zrl_problems = zrl_page_problems(zrl_page, zrl_help_root);
if zrl_problems <> [] then
    mprintf("FAILED %s: %s\n", zrl_page, zrl_problems);
    exit(1);
end
mprintf("help_page %s: ok\n", zrl_name);
