// Runs one statement through the program's data module and prints the rows:
//   ledravon-sql "select 1 as x from dual"
// The application folder (INI, log, private database) is the executable's, or
// LEDRAVON_APP_DIR. Rows go to the standard output, one per line, fields
// separated by a tab, after a line with the field names.
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "uso: ledravon-sql \"<instrução SQL>\"" << Qt::endl;
        return 2;
    }
    TDM_Dados dm;
    if (dm.ErroCriacao()) {
        try {
            std::rethrow_exception(dm.ErroCriacao());
        } catch (const std::exception& e) {
            err << MensagemExcecao(e) << Qt::endl;
        }
        return 1;
    }
    if (!dm.ConexaoOk || dm.ConexaoServidor() == nullptr) {
        err << "Sem conexão com o banco de dados; veja o log do dia." << Qt::endl;
        return 1;
    }
    try {
        TClientDataSet ds;
        dm.ConexaoServidor()->AbrirSQL(args[1], ds);
        if (!ds.Active())
            return 0;
        QStringList linha;
        for (int i = 0; i < ds.FieldCount(); ++i)
            linha << ds.Fields(i)->FieldName();
        out << linha.join(QLatin1Char('\t')) << Qt::endl;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            linha.clear();
            for (int i = 0; i < ds.FieldCount(); ++i)
                linha << ds.Fields(i)->AsString();
            out << linha.join(QLatin1Char('\t')) << Qt::endl;
        }
        dm.ConexaoServidor()->CommitTransaction();
    } catch (const std::exception& e) {
        err << MensagemExcecao(e) << Qt::endl;
        return 1;
    }
    return 0;
}
