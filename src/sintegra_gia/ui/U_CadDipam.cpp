#include "U_CadDipam.h"

#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Dipam.h"

TF_CadDipam::TF_CadDipam(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadDipam"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_dipam"),
                        QStringLiteral("&Código"), 60, true);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    const auto memo = [this](const char* Nome, const char* Campo, const QString& Rotulo) {
        auto* m = new TDBMemoVorstal(P_Dados());
        m->setObjectName(QString::fromLatin1(Nome));
        m->SetDataSource(DS_Dados());
        m->SetDataField(QString::fromLatin1(Campo));
        AdicionarEditor(m, Rotulo);
        return m;
    };
    M_cabecalho = memo("M_cabecalho", "cabecalho", QStringLiteral("Cabeçalho"));
    M_descricao = memo("M_descricao", "descricao", QStringLiteral("Descrição"));
    FColunasLista = {QStringLiteral("cod_dipam"), QStringLiteral("cabecalho"),
                     QStringLiteral("descricao")};
    FEditCodigo = E_Codigo;
    FEditDescricao = M_cabecalho;
    FEditsBloqueadosAlteracao = {E_Codigo};
}

void TF_CadDipam::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TDipam::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Código DIPAM-B"),
                     QStringLiteral("Dipam"));
}
