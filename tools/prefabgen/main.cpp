// prefabgen: writes a skeleton prefab for a controller, or the cell template of
// a list, so that only the layout is edited by hand.
//
//   prefabgen <ControllerType> <RootName> [out.json]
//   prefabgen --cell <ListType> <RootName> [out.json]
//   prefabgen --list
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Exception.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/PrefabLoader.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto* t : Vell::ComponentRegistry::All()) std::cout << t->name << '\n';
        return 0;
    }
    const bool cell = argc > 1 && std::string(argv[1]) == "--cell";
    const int first = cell ? 2 : 1;
    if (argc < first + 2 || argc > first + 3) {
        std::cerr << "usage: prefabgen <ControllerType> <RootName> [out.json] | --cell <ListType> <RootName> "
                     "[out.json] | --list\n";
        return 2;
    }
    try {
        const std::string text = (cell ? Oru::Core::UI::CellTemplates::Skeleton(argv[first], argv[first + 1])
                                       : Vell::PrefabLoader::Skeleton(argv[first], argv[first + 1]))
                                     .dump(2) +
                                 "\n";
        if (argc == first + 2) {
            std::cout << text;
            return 0;
        }
        const char* path = argv[first + 2];
        // An existing prefab holds hand-made layout: never overwrite it.
        if (std::ifstream(path).good()) {
            std::cerr << "prefabgen: " << path << " exists; not overwritten\n";
            return 1;
        }
        std::ofstream out(path, std::ios::binary);
        out << text;
        if (!out) {
            std::cerr << "prefabgen: cannot write " << path << "\n";
            return 1;
        }
    } catch (const Vell::Exception& e) {
        std::cerr << "prefabgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
