/*
 * Ties a document to the processes it cites, keeping each row's key equal to its parent
 * document's. The key is copied both at construction and when the parent's key is applied again.
 * Rows loaded from a dataset fill the attributes by column name, and the pre-validation refuses a
 * row with no process.
 */
#include "U_DoctoFiscalProcRef.h"

#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoChave.h"
#include "U_Field.h"
#include "U_VorstalException.h"

Tdoctofiscalprocref::Tdoctofiscalprocref(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // A null parent, or one of another class, fails the cast and leaves the key at its defaults.
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

Tdoctofiscalprocref::~Tdoctofiscalprocref() = default;

void Tdoctofiscalprocref::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    // The base runs first, so the document's key is written last and prevails.
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this);
}

void Tdoctofiscalprocref::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column missing from the dataset leaves its attribute unchanged.
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                          "cod_fparticipante", "flg_docto_fiscal", "cod_fdocto_fiscal",
                          "chv_escrita", "idt_processo_ref", "flg_status_reg"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

void Tdoctofiscalprocref::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Zero is the field's initial value, so it means no process was chosen.
    if (idt_processo_ref == 0)
        throw EVorstalAlert(QStringLiteral("O Processo Referenciado deve ser informado!"));
}

QString Tdoctofiscalprocref::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString Tdoctofiscalprocref::SQLListarFilhos() {
    // Number 123 of type '1' with description X lists as "123 [Judicial] X". The text stops at
    // "where", so Filtro must supply the condition, using the same alias dpr.
    return QStringLiteral(
               "select concat(prf.num_processo_ref, case prf.flg_tipo_processo_ref "
               "when '1' then ' [Judicial] ' when '2' then ' [Administrativo] ' end, "
               "prf.des_processo_ref) as des_ProcRef, dpr.* "
               "from tab_fdocto_fiscal_proc_ref dpr inner join tab_fprocesso_ref prf "
               "on prf.cod_fcontribuinte = dpr.cod_fcontribuinte "
               "and prf.idt_processo_ref = dpr.idt_processo_ref where") +
           DoctoFiscalFilhoChave::Filtro(qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai),
                                         QStringLiteral("dpr"), true);
}
