/*
 * Sets up the window for one service type: a key lookup above the tabs, then ten tabs that each
 * choose a kind of posting. The base class builds the tab controls and moves between them; this
 * code supplies the selector, the tab table and the business class to edit.
 */
#include "U_CadParametroServico.h"

#include "U_CamposCadastro.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroServico.h"
#include "U_TipoServico.h"

TF_CadParametroServico::TF_CadParametroServico(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadParametroDetalhe(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadParametroServico"));
    LC_COD_FTP_SERVICO = CamposCadastro::Lookup(
        LayoutChave(), DS_Dados(), QStringLiteral("LC_COD_FTP_SERVICO"),
        QStringLiteral("COD_FTP_SERVICO"),
        QStringLiteral("Serviço (Informe no mínimo três dígitos para pesquisa)"), 3);
    LC_COD_FTP_SERVICO->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TTipoServico::SQLComboTipoServico(Valor); });
    // The stored key goes in as a number, which picks the overload that takes a code instead of
    // search text: " 12 " becomes 12. A blank key leaves SQL as it was.
    LC_COD_FTP_SERVICO->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        if (!Valor.trimmed().isEmpty())
            SQL = TTipoServico::SQLComboTipoServico(Valor.trimmed().toLongLong());
    });
    // Handing the selector to the base class lets it receive the focus when the window opens.
    FSeletorChave = LC_COD_FTP_SERVICO;
    MontarAbas({{"Operação Serviço", "OPER_SERV", true},
                {"ISS", "ISS", true},
                {"ISS Retido", "ISS_RET", true},
                {"IRRF", "IRRF", true},
                {"PIS", "PIS", true},
                {"PIS Retido", "PIS_RET", true},
                {"COFINS", "COFINS", true},
                {"COFINS Retido", "COFINS_RET", true},
                {"INSS Retido", "INSS_RET", true},
                {"CSLL Retido", "CSLL_RET", true}},
               QStringLiteral("Tipo Apuração"));
}

void TF_CadParametroServico::ConfigurarFormulario() {
    TF_CadParametroDetalhe::ConfigurarFormulario();
    FClasseObjeto = &TParametroServico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Parâmetro de Serviços");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("ParametroServico");
}
