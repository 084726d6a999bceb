#include "cli/usage.h"

#include "cli/output_formats.h"

namespace ostrel {

void show_usage(std::string program_name, std::ostream& err)
{
    err << "Ostrel LOD Editor - Command Line Edition V3.0\n"
        << "This program uses its own scene file layer and the open libraries libdeflate and Assimp.\n"
        << "Copyright (C) Ostrel. All rights reserved.\n"
        << "Documentation: see the README of the lodcmd project.\n"
        << "Usage: " << program_name << " options\n"
        << "Options:\n"
        << "\t-h,--help\t\t\t\t\t\tShow this help message\n"
        << "\t-b,--protect_boundary\t\t y/n\t\t\tProtect open boundary, optional, default value is yes\n"
        << "\t-d,--protect_detail\t\t y/n\t\t\tProtect detail, optional, default value is no\n"
        << "\t-s,--protect_symmetry\t\t y/n\t\t\tProtect symmetry, optional, default value is no\n"
        << "\t-n,--protect_normal\t\t y/n\t\t\tProtect Hard Edge, optional, default value is no\n"
        << "\t-p,--protect_shape\t\t y/n\t\t\tBeautiful Triangles, optional, default value is yes\n"
        << "\t-t,--triangle_count\t\t number\t\t\tMaximum triangles count or percentage, optional, default number is 5000 or 50%\n"
        << "\t-e,--error\t\t\t number\t\t\tDeviation percentage, optional, default number is 5%\n"
        << "\t-i,--input\t\t\t filename\t\tInput file name, must be assigned\n"
        << "\t-o,--output\t\t\t filename\t\tOutput file name, must be assigned\n"
        << "\t-f,--output_format\t\t 0/1/2/3/4/5/6\t\tOutput format, optional, default format is 0\n"
        << "\tWhere:\n";
    for (const output_format_entry& format : output_formats)
        err << "\t\t" << format.usage_label << '\n';
    err << "\t-c,--config\t\t\t filename\t\tConfig file name, optional.\n"
        << "\tWhich content is the percentage list, for example:\n"
        << "\t\tBody:25%\n"
        << "\t\tRed hat:42.5%\n"
        << "\t\tBlack shoes:58.2%\n"
        << "\t\t......\n"
        << "Examples:\n"
        << program_name << " -h\n"
        << program_name << " -t 1500 -i abc.fbx -o abc2.fbx\n"
        << program_name << " -t 12.5% -i abc.fbx -o abc2.fbx\n"
        << program_name << " -e 5% -i abc.fbx -o abc2.fbx\n"
        << program_name << " -b y -d y -s y -t 3000 -i abc.fbx -o abc2.fbx\n"
        << program_name << " -b y -d y -s y -t 3000 -i abc.fbx -o abc2.dae -f 2\n"
        << program_name << " -c percentages.txt -i abc.fbx -o abc2.fbx\n"
        << '\n'
        << std::flush;
}

}  // namespace ostrel
