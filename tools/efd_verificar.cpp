// Checks an EFD file against the official layout of the version it declares, on its own
// (without the database or the writer's code):
//   efd_verificar [--tipo PC|II|IF] <arquivo>
// PC is EFD Contribuições, II EFD ICMS/IPI and IF the fiscal-integration variant of EFD ICMS/IPI
// (records may carry fields of their own after the official ones, and absent blocks are
// allowed). Without --tipo the kind is read from 0000. The layouts are the official tables of
// data/leiautes-efd/, compiled into the program.
// Each finding is printed on a line of its own with its line and record; the exit code is 0 for
// a sound file, 1 for findings, 2 for bad options or an unreadable file.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <exception>

#include "U_VerificadorEfd.h"

using VerificacaoEfd::TTipoArquivoEfd;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    std::optional<TTipoArquivoEfd> tipo;
    bool integracao = false;
    if (args.size() == 3 && args[0] == QLatin1String("--tipo")) {
        const QString t = args[1];
        if (t == QLatin1String("PC")) {
            tipo = TTipoArquivoEfd::Contribuicoes;
        } else if (t == QLatin1String("II") || t == QLatin1String("IF")) {
            tipo = TTipoArquivoEfd::IcmsIpi;
            integracao = t == QLatin1String("IF");
        } else {
            err << "tipo de arquivo desconhecido: " << t << Qt::endl;
            return 2;
        }
        args = args.mid(2);
    }
    if (args.size() != 1) {
        err << "uso: efd_verificar [--tipo PC|II|IF] <arquivo>" << Qt::endl;
        return 2;
    }
    QFile arquivo(args[0]);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << "não foi possível ler " << args[0] << ": " << arquivo.errorString() << Qt::endl;
        return 2;
    }
    QStringList faltas;
    QStringList avisos;
    try {
        VerificacaoEfd::TVerificadorEfd verificador(tipo, integracao);
        faltas = verificador.Verificar(arquivo.readAll());
        avisos = verificador.Avisos();
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 2;
    }
    // The warnings fail no file.
    for (const QString& a : std::as_const(avisos))
        out << "aviso: " << a << Qt::endl;
    for (const QString& f : std::as_const(faltas))
        err << f << Qt::endl;
    if (!faltas.isEmpty())
        return 1;
    out << "arquivo sem falhas" << Qt::endl;
    return 0;
}
