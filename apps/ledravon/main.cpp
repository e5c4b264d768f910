// The program's entry. For now it prepares the private database: creates the
// cluster on first use, starts it when down, applies db/ and says where it is.
#include <QCoreApplication>
#include <QTextStream>

#include "U_Aplicacao.h"
#include "U_BancoPrivado.h"
#include "U_VorstalException.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    BancoPrivado::TConfig config;
    config.PastaCluster = BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta());
    config.Banco = QStringLiteral("ledravon");
    config.Papel = BancoPrivado::PapelPadrao();
    config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(Aplicacao::Pasta());
    try {
        for (const QString& passo : BancoPrivado::Preparar(config))
            out << passo << Qt::endl;
    } catch (const EVorstalException& e) {
        err << e.Message << Qt::endl;
        if (!e.Message2.isEmpty())
            err << e.Message2 << Qt::endl;
        return 1;
    }
    out << "Banco de dados pronto: " << config.Banco << " em " << config.PastaCluster
        << "/socket (usuário " << config.Papel << ")." << Qt::endl;
    return 0;
}
