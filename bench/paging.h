#pragma once
#include <QString>

namespace bench {

// Pages, positions and scroll-bar drags in 数据浏览 (hdxg2) and 货单修改
// (hdxg) over a copy of the folder's database with a tenth of the lines
// deleted, kept in the folder's "gaps" folder for the next run.
void timePaging(const QString& folder, qint64 lines);

}  // namespace bench
