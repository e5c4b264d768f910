// Cost of the record queries of blocks A, D and F against their bare readings, every case
// in the same run on a private cluster of its own in the temporary folder. The cases live in
// the files beside this one.
//
//   efd_blocos_adf [case ...]   (exit code 1 when a median ratio passes its limit)

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BancoBench.h"
#include "CasosAdf.h"
#include "U_ConexaoServidorDBO.h"

TCasoAdf::TCasoAdf(const char* Nome, TRodar Rodar) : Nome(Nome), Rodar(std::move(Rodar)) {
    Lista().push_back(this);
}

std::vector<const TCasoAdf*>& TCasoAdf::Lista() {
    static std::vector<const TCasoAdf*> lista;
    return lista;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<const TCasoAdf*> casos = TCasoAdf::Lista();
    std::sort(casos.begin(), casos.end(), [](const TCasoAdf* a, const TCasoAdf* b) {
        return std::strcmp(a->Nome, b->Nome) < 0;
    });
    const QStringList pedidos = app.arguments().mid(1);
    if (!pedidos.isEmpty())
        casos.erase(std::remove_if(casos.begin(), casos.end(),
                                   [&](const TCasoAdf* c) {
                                       return !pedidos.contains(QString::fromLatin1(c->Nome));
                                   }),
                    casos.end());
    if (casos.empty()) {
        std::fprintf(stderr, "Nenhum caso com esse nome.\n");
        return 2;
    }
    try {
        TBancoBench banco;
        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        bool ok = true;
        for (const TCasoAdf* c : casos)
            ok = c->Rodar(banco, conexao) && ok;
        return ok ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s\n", e.Message.toUtf8().constData());
        return 2;
    }
}
