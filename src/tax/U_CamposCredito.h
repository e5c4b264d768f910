#pragma once

#include <QString>
#include <QStringList>

class TField;

// What the credit control and the credit usage share: the thirteen value columns, the
// derived values, the captions and the display formats of a credit row.
namespace CamposCredito {

// The thirteen value columns in table order.
const QStringList& ColunasValor();

// The derived values of a credit row (exact to the cent).
struct TValoresCredito {
    double vlr_cred_apu = 0;
    double vlr_cred_ext_apu = 0;
    double vlr_cred_desc_pa_ant = 0;
    double vlr_cred_per_pa_ant = 0;
    double vlr_cred_dcomp_pa_ant = 0;
    double vlr_cred_desc_efd = 0;
    double vlr_cred_per_efd = 0;
    double vlr_cred_dcomp_efd = 0;
    double vlr_cred_trans = 0;
    double vlr_cred_out = 0;
};
struct TResultadoCredito {
    double vlr_tot_cred_apu = 0;
    double vlr_sd_cred_disp_efd = 0;
    double vlr_sld_cred_fim = 0;
};
TResultadoCredito Calcular(const TValoresCredito& v);

// The caption of a column of the control (Controle true) or of the usage; any other column
// gets its own name in upper case.
QString Descricao(const QString& NomeCampo, bool Controle);

// "#,##0.00" shown, "0.00" edited, on the value columns.
void Formatar(TField* Campo);

}  // namespace CamposCredito
