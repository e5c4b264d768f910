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
#include "U_JanelasAjustes.h"
#include "U_JanelasContabil.h"
#include "U_JanelasDocumentos.h"
#include "U_JanelasEcfInventario.h"
#include "U_JanelasEfd.h"
#include "U_JanelasEfdEscrita.h"
#include "U_JanelasImportacoes.h"
#include "U_JanelasLivros.h"
#include "U_JanelasRegistros.h"
#include "U_JanelasShell.h"
#include "U_JanelasSintegraGia.h"
#include "U_JanelasStaging.h"
#include "U_JanelasTabelas.h"
#include "U_JanelasTax.h"
#include "U_JanelasXmlImport.h"
#include "U_Login.h"
#include "U_Principal.h"
#include "U_RegistroDocumentos.h"
#include "U_RegistroOutrosDocumentos.h"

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

    RegistrarJanelasShell();
    RegistrarJanelasTabelas();
    RegistrarJanelasRegistros();
    RegistrarJanelasImportacoes();
    RegistrarClassesDocumentos();
    RegistrarClassesOutrosDocumentos();
    RegistrarJanelasDocumentos();
    RegistrarJanelasEcfInventario();
    RegistrarJanelasEfd();
    RegistrarJanelasXmlImport();
    RegistrarJanelasStaging();
    RegistrarJanelasContabil();
    RegistrarJanelasSintegraGia();
    RegistrarJanelasAjustes();
    RegistrarJanelasTax();
    RegistrarJanelasLivros();
    RegistrarJanelasEfdEscrita();

    std::unique_ptr<TF_Principal> principal(new TF_Principal());
    principal->FormCreate();
    if (TF_Login::EncerramentoSolicitado())
        return 0;
    principal->show();
    return app.exec();
}
