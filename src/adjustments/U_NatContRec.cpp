#include "U_NatContRec.h"

#include "U_PesquisaTabelaCodigo.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("n.cod_fnat_cont_rec");

// The rows of one code share its description: one line per code.
TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral(
        "(select cod_fnat_cont_rec, min(des_nat_cont_rec) as des_nat_cont_rec from "
        "tab_fnat_cont_rec group by cod_fnat_cont_rec) n");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("n.des_nat_cont_rec")});
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TNatContRec::TNatContRec(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

QString TNatContRec::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"cod_fnat_cont_rec", "Código"},
        {"des_nat_cont_rec", "Descrição"},
        {"dta_ini", "Data Inicial"},
        {"dta_fin", "Data Final"},
        {"cod_finc_trib", "Incidência Trib."},
        {"cod_fcst_contrib", "Situação Trib."},
        {"flg_find_apur", "Indicador Apuração"},
    };
    const QString n = NomeCampo.toLower();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return QString();
}

QString TNatContRec::SQLComboNatContRec(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor);
}

QString TNatContRec::SQLComboNatContRec(qint64 Valor) {
    return SQLCodigo(Consulta(), CodigoIgualInteiro(kCodigo, Valor));
}
