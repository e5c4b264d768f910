// The program's entry: the data module (INI file, connection, the private
// database on a first start), the windows of every area in the main menu's
// registry, the main window with its login, and the event loop.
#include <QApplication>
#include <QTextStream>
#include <exception>
#include <memory>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_BancoPrivado.h"
#include "U_DM_Dados.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelasPrograma.h"
#include "U_Login.h"
#include "U_Principal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledravon"));
    QApplication::setOrganizationName(QStringLiteral("Ledravon"));
    // The main window owns the taskbar entry; the program ends when it closes.
    QApplication::setQuitOnLastWindowClosed(true);

    TDM_Dados dados;
    if (dados.ErroCriacao()) {
        try {
            std::rethrow_exception(dados.ErroCriacao());
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    }

    // Where the private database is, for whoever wants to reach it with psql.
    if (dados.ConexaoOk && dados.ArquivoIni() != nullptr) {
        const TParamBD bd = dados.ArquivoIni()->ParamBD();
        if (bd.IPBanco.trimmed().isEmpty() && bd.NomeBanco.trimmed().isEmpty())
            QTextStream(stdout) << "Banco de dados local: "
                                << BancoPrivado::PastaClusterPadrao(Aplicacao::Pasta())
                                << "/socket (banco ledravon)" << Qt::endl;
    }

    RegistrarJanelasPrograma();

    std::unique_ptr<TF_Principal> principal(new TF_Principal());
    principal->FormCreate();
    if (TF_Login::EncerramentoSolicitado())
        return 0;
    principal->show();
    return app.exec();
}
