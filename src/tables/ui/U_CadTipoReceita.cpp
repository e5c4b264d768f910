#include "U_CadTipoReceita.h"

#include <QCheckBox>

#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_TipoReceita.h"

TF_CadTipoReceita::TF_CadTipoReceita(QWidget* parent, const TJanelaTipoReceita& Janela)
    : TF_CadTabelaCodigo(parent), FJanela(Janela) {
    setObjectName(QString(Janela.Nome).mid(1));
    const TFamiliaTipoReceita& f = *Janela.Familia;
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), f.CampoCodigo.toUpper(),
                        QStringLiteral("&Código"), 15);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), f.CampoDescricao.toUpper(),
                           QStringLiteral("&Descricao"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_INCLUSAO"),
                        QStringLiteral("&Data"));
    DTE_Data->setEnabled(false);
    FColunasLista = {f.CampoCodigo, f.CampoDescricao, QStringLiteral("DTA_INCLUSAO")};
    FCampoData = QStringLiteral("DTA_INCLUSAO");
    FEditData = DTE_Data;
    FEditCodigo = E_Codigo;
    FEditDescricao = E_Descricao;
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadTipoReceita::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(FJanela.Classe, FJanela.Titulo, FJanela.Ajuda, QStringLiteral("DTA_INCLUSAO"));
    CB_PeriodoAuto()->setChecked(true);
}
