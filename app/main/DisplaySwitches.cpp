// The grid switch of the drawing windows, which the first show applies to the three views.

#include "DisplayDecimals.h"
#include "Fm1.h"
#include "fmPaintBox.h"
#include "platform/vcl/SysUtils.h"

#include <QByteArray>

void TF1::ShowGrid(int view, bool on) {
    if (ViewsCreated == 0) return;
    if (view == 1 || view == 2) {
        TfPaintBox* window = view == 1 ? PlanView : ProfileView;
        const double interval = StrToFloatLenient(ReadDisplayKey(view == 1 ? "INC_rod" : "INC_ele", "100"));
        window->SetGridView(on);
        window->SetGridInterval(interval);
        if (window->Navigator) window->Navigator->update();
    } else if (view == 3) {
        TfPaintBox* window = XSectionView;
        // A scale that would divide by zero (0 or below from an edited or emptied file) is
        // replaced by its default here; the decimals follow the one rule of all labels.
        const auto decimals = [&](const char* key, const char* def) {
            return DisplayDecimals(ReadDisplayKey(key, def));
        };
        const auto scale = [&](const char* key, double def) {
            const double value = StrToFloatLenient(ReadDisplayKey(key, QByteArray::number(def).constData()));
            return value > 0.0 ? value : def;
        };
        window->XSDecimalsX = decimals("FP_XS_X", "0");
        window->XSDecimalsY = decimals("FP_XS_Y", "1");
        window->XSGridStepX = StrToFloatLenient(ReadDisplayKey("INC_XS_X", "5"));
        window->XSGridStepY = StrToFloatLenient(ReadDisplayKey("INC_XS_Y", "2"));
        window->XSDivX = scale("SZ_XS_X", 1.0);
        window->XSDivY = scale("SZ_XS_Y", 10.0);
        XSScaleY = window->XSDivY;
        window->GridView2XS = on;
        if (window->Navigator) window->Navigator->update();
    }
}
